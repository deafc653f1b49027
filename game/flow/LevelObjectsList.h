// The references of one level scene to its objects, set in the level data.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Norix {
class FieldVisitor;
}

namespace ObjectPool {
class ObjectPooler;
}

namespace Tractor {

class CameraBase;
class CompleteTrigger;
class DestructedByStepsObject;
class InteractableWithBodyBuilding;
class ShopLogic;
class Tractor;

struct LevelObjectsList {
    Norix::Ref<ShopLogic> shopLogic;
    // The repair station, listed for the level's data; the level's own logic does not use it, so it is held
    // as the station interface that the repair station's component implements.
    Norix::Ref<InteractableWithBodyBuilding> repairLogic;
    Norix::Ref<CompleteTrigger> completeTrigger;  // starts inactive; activated when the level is unlocked
    Norix::Ref<Tractor> tractor;
    // Every tree and cactus of the level, in the fixed order the saved stages follow. "destructable" is the
    // level scenes' key; keep the spelling.
    std::vector<Norix::Ref<DestructedByStepsObject>> destructableTrees;
    Norix::Ref<ObjectPool::ObjectPooler> objectPooler;
    Norix::Ref<Norix::Transform> ground;
    Norix::Ref<CameraBase> mainCamera;

    // Fields in order: "shopLogic", "repairLogic", "completeTrigger", "tractor", "destructableTrees",
    // "objectPooler", "ground", "mainCamera".
    void VisitFields(Norix::FieldVisitor& visitor);
};

}  // namespace Tractor
