// The saved progress of the player: level number, coins, the running level's objects and trunks, the upgrades
// and the tractor's body. Stored in "norixconfig.slsy" as hexadecimal UTF-16LE of its JSON text.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "framework/saveload/DataAttribute.h"
#include "game/state/BodyContainedResourceData.h"
#include "game/state/DroppedResourceData.h"
#include "game/state/GameUpgradesModel.h"

namespace Tractor {

struct ProjectData {
    std::int32_t currentLevelIndex = 0;  // the level to start, from 1
    std::int32_t coinsNumber = 0;
    std::vector<std::int32_t> destructedByStepsObjectSteps;  // per object of the level, its current stage
    std::vector<DroppedResourceData> droppedResources;
    GameUpgradesModel upgradesModel;
    std::vector<BodyContainedResourceData> bodyContainedResources;  // in the body's order
    std::int32_t fullDestructedTreesNumber = 0;

    void VisitFields(Norix::FieldVisitor& visitor);

    // Corrects what a damaged or tampered record can hold that the game cannot start from, each with a
    // warning: a level number below 1 becomes 1 (there is no level scene below it) and a negative stage
    // becomes 0 (the first stage). Returns true when nothing needed correcting.
    bool Validate();
};

}  // namespace Tractor

template <>
struct General::DataAttribute<Tractor::ProjectData> : General::DataAttributeBase {
    constexpr DataAttribute()
        : DataAttributeBase("norixconfig.slsy", General::SaveLoadType::Json,
                            General::EncryptionType::Binary) {}
};
