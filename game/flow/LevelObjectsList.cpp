// Field order here is the key order in the level data.
#include "game/flow/LevelObjectsList.h"

#include "engine/core/FieldVisitor.h"
#include "game/state/CameraBase.h"
#include "game/state/InteractableWithBodyBuilding.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Tractor.h"
#include "game/world/DestructedByStepsObject.h"
#include "pool/ObjectPooler.h"

namespace Tractor {

// Hands the level's references to the visitor one after another; Level::VisitFields reaches it
// through its own "levelObjects" field. The quoted strings are the keys in the level data, so a
// member can be renamed freely as long as its string stays the same.
void LevelObjectsList::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "shopLogic", shopLogic);
    Norix::Field(visitor, "repairLogic", repairLogic);
    Norix::Field(visitor, "completeTrigger", completeTrigger);
    Norix::Field(visitor, "tractor", tractor);
    Norix::Field(visitor, "destructableTrees", destructableTrees);
    Norix::Field(visitor, "objectPooler", objectPooler);
    Norix::Field(visitor, "ground", ground);
    Norix::Field(visitor, "mainCamera", mainCamera);
}

}  // namespace Tractor
