// The saved progress of the player: level number, coins, the running level's objects and trunks, the upgrades
// and the tractor's body. Stored in "norixconfig.slsy" as hexadecimal UTF-16LE of its JSON text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FieldFaults.h"
#include "engine/core/FieldVisitor.h"
#include "framework/saveload/DataAttribute.h"
#include "game/state/BodyContainedResourceData.h"
#include "game/state/DroppedResourceData.h"
#include "game/state/GameUpgradesModel.h"

namespace Tractor {

struct ProjectData {
    // Bounds no real game reaches (a level holds a few hundred objects, objects a handful of stages, the
    // ground a few thousand trunks); beyond them a record is damaged or tampered with.
    static constexpr std::size_t kMaxObjects = 4096;
    static constexpr std::int32_t kMaxStage = 1000;
    static constexpr std::size_t kMaxDroppedResources = 8192;
    static constexpr std::size_t kMaxBodyResources = 1024;
    static constexpr float kMaxCoordinate = 100000.0f;  // world units from the origin

    std::int32_t currentLevelIndex = 0;  // the level to start, from 1
    std::int32_t coinsNumber = 0;
    std::vector<std::int32_t> destructedByStepsObjectSteps;  // per object of the level, its current stage
    std::vector<DroppedResourceData> droppedResources;
    GameUpgradesModel upgradesModel;
    std::vector<BodyContainedResourceData> bodyContainedResources;  // in the body's order
    std::int32_t fullDestructedTreesNumber = 0;

    void VisitFields(Norix::FieldVisitor& visitor);

    // Corrects what a damaged or tampered record holds that the game cannot start from, recording each field
    // in `faults`: a level number below 1 becomes 1, negative coins, stages, costs and counts become 0, a
    // stage above kMaxStage becomes kMaxStage (the object stays felled), an unknown kind of trunk becomes the
    // first kind, a position beyond kMaxCoordinate or not a number becomes 0, lists longer than their bound
    // keep their first entries, and the upgrades are corrected as GameUpgradesModel::Validate says.
    void Validate(Norix::FieldFaults& faults);
};

}  // namespace Tractor

template <>
struct General::DataAttribute<Tractor::ProjectData> : General::DataAttributeBase {
    constexpr DataAttribute()
        : DataAttributeBase("norixconfig.slsy", General::SaveLoadType::Json,
                            General::EncryptionType::Binary) {}
};
