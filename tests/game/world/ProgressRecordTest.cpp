// The progress file "norixconfig.slsy" as the player's device holds it: exact keys, order and value forms,
// hand-written files read back field for field, damaged or tampered files turned into defaults or corrected.
#include <gmock/gmock.h>

#include "engine/core/FileSystem.h"
#include "engine/scene/JsonFieldWriter.h"
#include "framework/saveload/SLComponent.h"
#include "game/state/ProjectData.h"
#include "game/world/SaveLoadController.h"
#include "tests/framework/saveload/HexUtf16.h"
#include "tests/support/EngineFixture.h"

using SaveLoadTest::DecodeHexUtf16;
using SaveLoadTest::EncodeAsciiHexUtf16;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace Tractor {
namespace {

constexpr const char* kUpgradesJson =
    R"({"levels":{"crusherDisksNumberLevel":2,"vehiclesLevel":1,"toothNumberLevel":0,"toothSizeLevel":3,)"
    R"("bodyCapacityLevel":4,"disckRotationSpeedLevel":5},)"
    R"("amounts":{"crusherDisksNumberAmount":1.5,"vehiclesAmount":1.25,"toothNumberAmount":1.0,)"
    R"("toothSizeAmount":1.1,"bodyCapacityAmount":14.0,"disckRotationSpeedAmount":0.1},)"
    R"("bodyCapacity":14,"totalHitsMultiplier":2.5,"speedMultiplier":1.25,)"
    R"("disksRotationSpeedMultiplier":0.0,"toothSizeMultiplier":1.3})";

ProjectData SampleProgress() {
    ProjectData data;
    data.currentLevelIndex = 3;
    data.coinsNumber = 1250;
    data.destructedByStepsObjectSteps = {0, 2, 3};
    data.droppedResources = {
        DroppedResourceData(ResourceType::CactusTrunkYellow, Norix::Vec3(1.5f, 0.16f, -2.0f), 7),
        DroppedResourceData(ResourceType::Trunk1, Norix::Vec3(0.0f, 0.0f, 10.0f), 1)};
    data.upgradesModel.levels = UpgradesLevelData(2, 1, 0, 3, 4, 5);
    data.upgradesModel.amounts.crusherDisksNumberAmount = 1.5f;
    data.upgradesModel.amounts.vehiclesAmount = 1.25f;
    data.upgradesModel.amounts.toothNumberAmount = 1.0f;
    data.upgradesModel.amounts.toothSizeAmount = 1.1f;
    data.upgradesModel.amounts.bodyCapacityAmount = 14.0f;
    data.upgradesModel.amounts.disckRotationSpeedAmount = 0.1f;
    data.upgradesModel.bodyCapacity = 14;
    data.upgradesModel.totalHitsMultiplier = 2.5f;
    data.upgradesModel.speedMultiplier = 1.25f;
    data.upgradesModel.toothSizeMultiplier = 1.3f;
    data.bodyContainedResources = {BodyContainedResourceData(ResourceType::CactusTrunkPurple, 9),
                                   BodyContainedResourceData(ResourceType::Trunk2, 4)};
    data.fullDestructedTreesNumber = 1;
    return data;
}

const std::string kSampleJson =
    std::string(R"({"currentLevelIndex":3,"coinsNumber":1250,"destructedByStepsObjectSteps":[0,2,3],)") +
    R"("droppedResources":[{"type":4,"position":{"x":1.5,"y":0.16,"z":-2.0},"cost":7},)" +
    R"({"type":0,"position":{"x":0.0,"y":0.0,"z":10.0},"cost":1}],)" + R"("upgradesModel":)" + kUpgradesJson +
    R"(,"bodyContainedResources":[{"type":5,"cost":9},{"type":1,"cost":4}],"fullDestructedTreesNumber":1})";

void ExpectSameRecord(const ProjectData& actual, const ProjectData& expected) {
    EXPECT_EQ(Norix::ToJson(actual), Norix::ToJson(expected));
}

class ProgressRecordTest : public NorixTest::EngineFixture {
protected:
    std::string ProgressPath() const { return (DataDir() / "norixconfig.slsy").string(); }
    void WriteProgress(const std::string& content) { Norix::FileSystem::WriteText(ProgressPath(), content); }

    SaveLoadController controller;
};

TEST_F(ProgressRecordTest, TheSavedFileDecodesToTheRecordsJsonWithExactKeysOrderAndForms) {
    ProjectData data = SampleProgress();
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(data));
    const std::string stored = Norix::FileSystem::ReadText(ProgressPath());
    EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(DecodeHexUtf16(stored), kSampleJson);
}

TEST_F(ProgressRecordTest, AHandWrittenFileInEitherLetterCaseIsReadFieldForField) {
    for (const bool upperCase : {true, false}) {
        WriteProgress(EncodeAsciiHexUtf16(kSampleJson, upperCase));
        ProjectData read;
        ASSERT_TRUE(controller.TryGet(read));
        ExpectSameRecord(read, SampleProgress());
        EXPECT_EQ(read.droppedResources[0].type, ResourceType::CactusTrunkYellow);
        EXPECT_EQ(read.droppedResources[0].position, Norix::Vec3(1.5f, 0.16f, -2.0f));
        EXPECT_EQ(read.upgradesModel.levels.disckRotationSpeedLevel, 5u);
        EXPECT_EQ(read.upgradesModel.amounts.toothSizeAmount, 1.1f);
        EXPECT_EQ(read.bodyContainedResources[1].cost, 4);
    }
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

TEST_F(ProgressRecordTest, WithoutAFileThereIsNoRecordAndNothingIsLogged) {
    ProjectData read = SampleProgress();
    EXPECT_FALSE(controller.TryGet(read));
    ExpectSameRecord(read, ProjectData{});
    EXPECT_TRUE(Logs().Entries().empty());
}

struct DamagedFile {
    const char* description;
    std::string content;
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.description;
}

class DamagedProgressTest : public ProgressRecordTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedProgressTest, LoadsAsTheDefaultRecordWithAWarningAndKeepsTheFile) {
    WriteProgress(GetParam().content);
    ProjectData read = SampleProgress();
    EXPECT_FALSE(controller.TryGet(read));
    ExpectSameRecord(read, ProjectData{});
    EXPECT_FALSE(Logs().Messages(Norix::LogLevel::Warning).empty());
    EXPECT_EQ(Norix::FileSystem::ReadText(ProgressPath() + ".corrupt"), GetParam().content);
}

std::string Hex(const std::string& json) {
    return EncodeAsciiHexUtf16(json);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProgressTest,
    ::testing::Values(
        DamagedFile{"odd_length", Hex(kSampleJson).substr(1)}, DamagedFile{"non_hex_pair", "7B002G00"},
        DamagedFile{"truncated_file", Hex(kSampleJson).substr(0, Hex(kSampleJson).size() / 2)},
        DamagedFile{"truncated_json", Hex(kSampleJson.substr(0, kSampleJson.size() - 1))},
        DamagedFile{"coins_as_text", Hex(R"({"currentLevelIndex":2,"coinsNumber":"lots"})")},
        DamagedFile{"fractional_level", Hex(R"({"currentLevelIndex":2.5})")},
        DamagedFile{"dropped_not_an_array", Hex(R"({"droppedResources":{"type":1}})")},
        DamagedFile{"position_as_array", Hex(R"({"droppedResources":[{"position":[1,2,3]}]})")},
        DamagedFile{"negative_upgrade_level", Hex(R"({"upgradesModel":{"levels":{"vehiclesLevel":-3}}})")},
        DamagedFile{"step_out_of_range", Hex(R"({"destructedByStepsObjectSteps":[1,99999999999]})")}),
    [](const auto& info) { return std::string(info.param.description); });

struct TamperedLevel {
    std::int32_t level;
    const char* warning;
};

class TamperedLevelTest : public ProgressRecordTest, public ::testing::WithParamInterface<TamperedLevel> {};

TEST_P(TamperedLevelTest, ALevelNumberBelowOneStartsLevelOneWithAWarning) {
    ProjectData data = SampleProgress();
    data.currentLevelIndex = GetParam().level;
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(data));
    ProjectData read;
    ASSERT_TRUE(controller.TryGet(read));
    EXPECT_EQ(read.currentLevelIndex, 1);
    EXPECT_EQ(read.coinsNumber, data.coinsNumber);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, GetParam().warning));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TamperedLevelTest,
    ::testing::Values(TamperedLevel{0, "Saved level number 0 is below 1; level 1 is started instead."},
                      TamperedLevel{-4, "Saved level number -4 is below 1; level 1 is started instead."},
                      TamperedLevel{
                          std::numeric_limits<std::int32_t>::min(),
                          "Saved level number -2147483648 is below 1; level 1 is started instead."}));

TEST_F(ProgressRecordTest, ANegativeStageStartsTheObjectFromItsFirstStageWithAWarning) {
    WriteProgress(Hex(R"({"currentLevelIndex":4,"destructedByStepsObjectSteps":[2,-1,3]})"));
    ProjectData read;
    ASSERT_TRUE(controller.TryGet(read));
    EXPECT_THAT(read.destructedByStepsObjectSteps, ElementsAre(2, 0, 3));
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Warning,
                        "Saved stage -1 of destructible object 1 is negative; the object starts from its "
                        "first stage."));
}

TEST_F(ProgressRecordTest, AValidRecordPassesValidationUntouched) {
    ProjectData data = SampleProgress();
    EXPECT_TRUE(data.Validate());
    ExpectSameRecord(data, SampleProgress());
    EXPECT_TRUE(Logs().Entries().empty());
}

TEST_F(ProgressRecordTest, AFailedSaveKeepsThePreviousProgress) {
    ProjectData data = SampleProgress();
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(data));
    Norix::FileSystem::CreateFolders(Norix::FileSystem::TemporaryPathFor(ProgressPath()) + "/blocker");

    const GameUpgradesModel upgrades;
    EXPECT_FALSE(controller.TrySave({}, upgrades, {}, {}, 5, 9, 0));
    ProjectData read;
    ASSERT_TRUE(controller.TryGet(read));
    ExpectSameRecord(read, SampleProgress());
}

}  // namespace
}  // namespace Tractor
