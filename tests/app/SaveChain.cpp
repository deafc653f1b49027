// The record is read by the game's own reader, which must find nothing to correct; the other save files are
// decoded independently of the code under test.
#include "tests/app/SaveChain.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "game/flow/LevelsController.h"
#include "game/state/ProjectData.h"
#include "game/world/SaveLoadController.h"
#include "tests/framework/saveload/HexUtf16.h"

namespace AppTest {

// Checks the data folder after a stop and compares it with the stop before. The files are decoded
// first, then the record is reduced to its level, the worth held and the worth dropped, and these
// are held against the previous values and the analytics. A stop without a readable record ends
// early and leaves the previous values in place, so the next good record is compared with the last
// good one. Calls must follow the order of the stops.
void SaveChain::Check(const std::string& stop) {
    ++stops;
    CheckFilesDecode(stop);
    const std::optional<Saved> saved = ReadRecord(stop);
    if (!saved)
        return;
    if (last) {
        EXPECT_GE(saved->level, last->level) << stop << ": the level went back";
        // Within a level the coins and trunks held grow by what was dropped since, never by more.
        if (saved->level == last->level && saved->level <= Tractor::LevelsController::kLevelScenesNumber) {
            ++sameLevelComparisons;
            // Going from 50 held and 80 dropped to 70 held and 110 dropped is fine, as 20 is not
            // more than 30. Spending lowers what is held, so there is no lower limit.
            EXPECT_LE(saved->held - last->held, saved->dropped - last->dropped)
                << stop << ": level " << saved->level << " holds more than its trees dropped";
        }
    }
    EXPECT_LT(HighestFinished(), saved->level) << stop << ": a completed level is saved to be played again";
    last = saved;
}

void SaveChain::CheckFilesDecode(const std::string& stop) const {
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << stop << ": " << name << " was put aside";
        if (entry.path().extension() != ".slsy")
            continue;
        const std::string text = Norix::FileSystem::ReadText(entry.path().string());
        try {
            // A file that fails to decode throws, and the catch turns that into a test failure, so
            // the loop still reaches the other files.
            EXPECT_TRUE(nlohmann::json::parse(SaveLoadTest::DecodeHexUtf16(text)).is_object())
                << stop << ": " << name;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << stop << ": " << name << " does not decode: " << failure.what();
        }
    }
}

std::optional<SaveChain::Saved> SaveChain::ReadRecord(const std::string& stop) {
    // A game stopped before its first save has no record, which is not a failure.
    if (!Norix::FileSystem::Exists((dataDir / "norixconfig.slsy").string()))
        return std::nullopt;
    Norix::PersistentData::SetPath(dataDir.string());
    // Must be in place before the read, since corrections show up as warnings logged during it.
    Norix::LogCapture log;
    Tractor::ProjectData record;
    const bool read = Tractor::SaveLoadController().TryGet(record);
    Norix::PersistentData::SetPath({});
    EXPECT_TRUE(read) << stop << ": the progress record cannot be read";
    EXPECT_EQ(log.Count(Norix::LogLevel::Warning), 0u) << stop << ": the progress record needed correcting";
    if (!read)
        return std::nullopt;
    Saved saved;
    saved.level = record.currentLevelIndex;
    saved.held = record.coinsNumber;
    for (const Tractor::BodyContainedResourceData& trunk : record.bodyContainedResources)
        saved.held += trunk.cost;
    for (const Tractor::DroppedResourceData& trunk : record.droppedResources)
        saved.held += trunk.cost;
    // Past the last level scene the number matches no scene to load, so dropped stays 0; Check
    // leaves such levels out of its comparison by the same limit.
    if (saved.level <= Tractor::LevelsController::kLevelScenesNumber)
        saved.dropped = drops.Dropped(saved.level, record.destructedByStepsObjectSteps);
    return saved;
}

int SaveChain::HighestFinished() const {
    int highest = 0;
    std::ifstream file(dataDir / Norix::JsonLinesAnalytics::kDefaultFileName);
    for (std::string line; std::getline(file, line);) {
        // Parsing without exceptions lets a last line cut short by the stop be skipped. The
        // discarded check has to come first, because value throws on anything but an object.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || event.value("event", "") != "levelFinished")
            continue;
        // The level is stored as text, hence the conversion; the default must be text too.
        highest = std::max(highest, std::stoi(event.value("level", "0")));
    }
    return highest;
}

}  // namespace AppTest
