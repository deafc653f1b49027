// The save reader fed what a damaged or hostile progress file may hold: the first byte chooses whether the
// rest is the file as stored (hexadecimal of UTF-16LE) or the record's JSON text, stored the way the game
// stores it. Whatever it holds, the reader must not fail, and a record it accepts must be one the game can
// play: a level from 1, no negative coins, bounded lists, upgrade factors that drive the tractor; read again
// after being written it must come back the same, with nothing left to correct.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/scene/JsonFieldWriter.h"
#include "framework/saveload/BinaryEncryption.h"
#include "framework/saveload/JsonRecordText.h"
#include "game/state/ProjectData.h"
#include "game/world/SaveLoadController.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

using Tractor::GameUpgradesModel;
using Tractor::ProjectData;

NorixFuzz::FuzzFolder& Folder() {
    static NorixFuzz::FuzzFolder folder("tractor-fuzz-save");
    return folder;
}

bool Factor(float value) {
    return value > 0.0f && value <= GameUpgradesModel::kMaxFactor;
}

void CheckPlayable(const ProjectData& record) {
    if (record.currentLevelIndex < 1 || record.coinsNumber < 0 || record.fullDestructedTreesNumber < 0)
        NorixFuzz::Broken("level from 1, counts from 0");
    if (record.destructedByStepsObjectSteps.size() > ProjectData::kMaxObjects ||
        record.droppedResources.size() > ProjectData::kMaxDroppedResources ||
        record.bodyContainedResources.size() > ProjectData::kMaxBodyResources)
        NorixFuzz::Broken("lists within their bounds");
    for (const std::int32_t step : record.destructedByStepsObjectSteps) {
        if (step < 0 || step > ProjectData::kMaxStage)
            NorixFuzz::Broken("stages within their bounds");
    }
    for (const Tractor::DroppedResourceData& trunk : record.droppedResources) {
        if (!(std::fabs(trunk.position.x) <= ProjectData::kMaxCoordinate) ||
            !(std::fabs(trunk.position.y) <= ProjectData::kMaxCoordinate) ||
            !(std::fabs(trunk.position.z) <= ProjectData::kMaxCoordinate) || trunk.cost < 0)
            NorixFuzz::Broken("trunks on the map, worth from 0");
    }
    const GameUpgradesModel& upgrades = record.upgradesModel;
    if (!Factor(upgrades.totalHitsMultiplier) || !Factor(upgrades.speedMultiplier) ||
        !Factor(upgrades.toothSizeMultiplier) || upgrades.bodyCapacity < 1 ||
        upgrades.bodyCapacity > GameUpgradesModel::kMaxBodyCapacity)
        NorixFuzz::Broken("upgrades that drive the tractor");
}

void CheckRoundTrip(ProjectData& record) {
    const std::string text = General::SaveLoad::JsonRecordText::Write(General::SaveLoad::RecordHandle::Of(record));
    ProjectData again;
    Norix::FieldFaults faults;
    General::SaveLoad::JsonRecordText::Read(General::SaveLoad::RecordHandle::Of(again), text, faults);
    if (!faults.Empty())
        NorixFuzz::Broken("an accepted record reads back with nothing to correct");
    if (Norix::ToJson(again) != Norix::ToJson(record))
        NorixFuzz::Broken("an accepted record reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Norix::Log::SetEcho(false);
    Norix::PersistentData::SetPath(Folder().Path().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string content = data[0] % 2 == 0 ? rest : General::SaveLoad::BinaryEncryption().Encode(rest);
    Folder().Write("norixconfig.slsy", content);
    ProjectData record;
    if (Tractor::SaveLoadController().TryGet(record)) {
        CheckPlayable(record);
        CheckRoundTrip(record);
    }
    return 0;
}
