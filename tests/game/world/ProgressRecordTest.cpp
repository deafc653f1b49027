// The progress file "norixconfig.slsy" as the player's device holds it: exact keys, order and value forms,
// hand-written files read back field for field, damaged or tampered files turned into defaults or corrected.
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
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

// Checks that a ProjectData record survives the way to the disk and back, and what a player gets
// when the file is damaged. SampleProgress and kSampleJson hold the same record as fields and as
// text, so saving is compared with the text and loading with the fields. Saves pass through a
// shared FileWriter, which has to be flushed before a test looks at the file. A damaged field is
// replaced on its own, whereas an unreadable file gives the default record; in both cases the old
// content goes to a ".corrupt" file.
constexpr const char* kUpgradesJson =
    R"({"levels":{"crusherDisksNumberLevel":2,"vehiclesLevel":1,"toothNumberLevel":0,"toothSizeLevel":3,)"
    R"("bodyCapacityLevel":4,"disckRotationSpeedLevel":5},)"
    R"("amounts":{"crusherDisksNumberAmount":1.5,"vehiclesAmount":1.25,"toothNumberAmount":1.0,)"
    R"("toothSizeAmount":1.1,"bodyCapacityAmount":14.0,"disckRotationSpeedAmount":0.1},)"
    R"("bodyCapacity":14,"totalHitsMultiplier":2.5,"speedMultiplier":1.25,)"
    R"("disksRotationSpeedMultiplier":0.0,"toothSizeMultiplier":1.3})";

// Must stay in step with kSampleJson: a value changed in one place has to be changed in the other.
// disksRotationSpeedMultiplier is not set here, so the 0.0 in the JSON is the record's own
// default.
ProjectData SampleProgress() {
    ProjectData data;
    data.currentLevelIndex = 3;
    data.coinsNumber = 1250;
    data.destructedByStepsObjectSteps = {0, 2, 3};
    // The types are saved as numbers: CactusTrunkYellow appears as 4 in the JSON and Trunk1 as 0.
    // Renumbering the enum would change the meaning of existing files.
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

// The saved text is compared with this character for character, so key order and number forms
// count. Whole floats keep their decimal part, as in 14.0 for bodyCapacityAmount, while the
// integer bodyCapacity is a plain 14, and 0.16f is written as 0.16 without further digits.
const std::string kSampleJson =
    std::string(R"({"currentLevelIndex":3,"coinsNumber":1250,"destructedByStepsObjectSteps":[0,2,3],)") +
    R"("droppedResources":[{"type":4,"position":{"x":1.5,"y":0.16,"z":-2.0},"cost":7},)" +
    R"({"type":0,"position":{"x":0.0,"y":0.0,"z":10.0},"cost":1}],)" + R"("upgradesModel":)" + kUpgradesJson +
    R"(,"bodyContainedResources":[{"type":5,"cost":9},{"type":1,"cost":4}],"fullDestructedTreesNumber":1})";

// Comparing the JSON covers each field that ToJson writes in one step and prints both records on
// failure. A field that ToJson left out would go unnoticed here.
void ExpectSameRecord(const ProjectData& actual, const ProjectData& expected) {
    EXPECT_EQ(Norix::ToJson(actual), Norix::ToJson(expected));
}

class ProgressRecordTest : public NorixTest::EngineFixture {
protected:
    std::string ProgressPath() const { return (DataDir() / "norixconfig.slsy").string(); }
    // Puts the given text on the disk directly, without the FileWriter, so no flush is needed and
    // a test decides the exact content.
    void WriteProgress(const std::string& content) { Norix::FileSystem::WriteText(ProgressPath(), content); }

    SaveLoadController controller;
};

TEST_F(ProgressRecordTest, TheSavedFileDecodesToTheRecordsJsonWithExactKeysOrderAndForms) {
    ProjectData data = SampleProgress();
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(data));
    // The write may still be waiting in the shared writer when TrySave returns; without the flush
    // the file could be missing or old at the next line.
    Norix::FileWriter::Shared().Flush();
    const std::string stored = Norix::FileSystem::ReadText(ProgressPath());
    // Saving uses upper-case hex digits only, although loading accepts both cases, as the next
    // test shows.
    EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(DecodeHexUtf16(stored), kSampleJson);
}

TEST_F(ProgressRecordTest, AHandWrittenFileInEitherLetterCaseIsReadFieldForField) {
    for (const bool upperCase : {true, false}) {
        // The second round overwrites the file with the same record in lower case, and it must
        // load just as well.
        WriteProgress(EncodeAsciiHexUtf16(kSampleJson, upperCase));
        ProjectData read;
        ASSERT_TRUE(controller.TryGet(read));
        ExpectSameRecord(read, SampleProgress());
        EXPECT_EQ(read.droppedResources[0].type, ResourceType::CactusTrunkYellow);
        EXPECT_EQ(read.droppedResources[0].position, Norix::Vec3(1.5f, 0.16f, -2.0f));
        EXPECT_EQ(read.upgradesModel.levels.disckRotationSpeedLevel, 5u);
        // Compared without a tolerance: the text 1.1 has to come back as exactly the float that
        // the literal 1.1f gives.
        EXPECT_EQ(read.upgradesModel.amounts.toothSizeAmount, 1.1f);
        EXPECT_EQ(read.bodyContainedResources[1].cost, 4);
    }
    // Checked after both rounds, so neither letter case may cause a warning.
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

TEST_F(ProgressRecordTest, WithoutAFileThereIsNoRecordAndNothingIsLogged) {
    // The record starts out filled, which shows that TryGet resets it to the defaults even when it
    // returns false. An untouched argument would fail the comparison below.
    ProjectData read = SampleProgress();
    EXPECT_FALSE(controller.TryGet(read));
    ExpectSameRecord(read, ProjectData{});
    EXPECT_TRUE(Logs().Entries().empty());
}

// One unreadable file. The description also becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct DamagedFile {
    const char* description;
    std::string content;
};

// GoogleTest finds this through the parameter's namespace and prints the description in place of
// the struct's raw bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.description;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedProgressTest : public ProgressRecordTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedProgressTest, LoadsAsTheDefaultRecordWithAWarningNamingTheFileAndKeepsItAside) {
    WriteProgress(GetParam().content);
    ProjectData read = SampleProgress();
    EXPECT_FALSE(controller.TryGet(read));
    ExpectSameRecord(read, ProjectData{});
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Save file " + ProgressPath() +
                                                              " could not be read; its content is kept in " +
                                                              ProgressPath() + ".corrupt."));
    // The copy must equal the original text in full, so that nothing of the damaged save is lost
    // when a new one is written.
    EXPECT_EQ(Norix::FileSystem::ReadText(ProgressPath() + ".corrupt"), GetParam().content);
}

// Takes ASCII text only, which is enough for the JSON used in these tests.
std::string Hex(const std::string& json) {
    return EncodeAsciiHexUtf16(json);
}

// The cases break at different layers. An odd digit count and the letter G spoil the hex text
// itself, and truncated_file loses its second half. truncated_json is complete hex whose JSON
// lacks the closing brace, and not_an_object is well-formed JSON with an array where the record's
// object belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProgressTest,
    ::testing::Values(DamagedFile{"empty", ""}, DamagedFile{"odd_length", Hex(kSampleJson).substr(1)},
                      DamagedFile{"non_hex_pair", "7B002G00"},
                      DamagedFile{"truncated_file", Hex(kSampleJson).substr(0, Hex(kSampleJson).size() / 2)},
                      DamagedFile{"truncated_json", Hex(kSampleJson.substr(0, kSampleJson.size() - 1))},
                      DamagedFile{"not_an_object", Hex("[3,1200]")}),
    [](const auto& info) { return std::string(info.param.description); });

// A record with one damaged field: the sample's JSON changed at one place, the field named in the warning,
// and what the sample becomes once that field is replaced.
struct DamagedField {
    const char* description;
    // Changes the parsed sample in place, before it is encoded and written.
    std::function<void(nlohmann::json&)> damage;
    // The path as the warning spells it: dots between nested names and an index in brackets for
    // list entries, such as droppedResources[1].position.z.
    std::string field;
    // Turns the sample into the record that loading must give, which may hold a default, a value
    // cut to a limit or one worked out from other fields.
    std::function<void(ProjectData&)> replaced;
};

void PrintTo(const DamagedField& field, std::ostream* out) {
    *out << field.description;
}

class DamagedFieldTest : public ProgressRecordTest, public ::testing::WithParamInterface<DamagedField> {};

TEST_P(DamagedFieldTest, KeepsEveryOtherFieldAndNamesTheFileAndTheFieldInOneWarning) {
    nlohmann::json json = nlohmann::json::parse(kSampleJson);
    GetParam().damage(json);
    // nlohmann::json keeps its keys sorted by name, so this file has another key order than a real
    // save, and loading must not depend on the order.
    WriteProgress(Hex(json.dump()));
    ProjectData expected = SampleProgress();
    GetParam().replaced(expected);

    ProjectData read;
    ASSERT_TRUE(controller.TryGet(read));
    ExpectSameRecord(read, expected);
    // Other warnings may be logged as well, so only those about a field of this file are
    // collected. Exactly one is expected: replacing a field must not lead to complaints about its
    // neighbours.
    const std::vector<std::string> fieldWarnings = [&] {
        std::vector<std::string> found;
        for (const std::string& warning : Logs().Messages(Norix::LogLevel::Warning)) {
            if (warning.starts_with("Save file " + ProgressPath() + ", field "))
                found.push_back(warning);
        }
        return found;
    }();
    ASSERT_EQ(fieldWarnings.size(), 1u)
        << ::testing::PrintToString(Logs().Messages(Norix::LogLevel::Warning));
    // The colon closes the path, so a warning about upgradesModel.bodyCapacity cannot pass for one
    // about upgradesModel.
    EXPECT_THAT(fieldWarnings[0],
                ::testing::StartsWith("Save file " + ProgressPath() + ", field " + GetParam().field + ": "));
    EXPECT_THAT(fieldWarnings[0], ::testing::EndsWith(" is used instead."));
    // The whole file is kept aside even though only one field was replaced and the rest is used.
    EXPECT_EQ(Norix::FileSystem::ReadText(ProgressPath() + ".corrupt"), Hex(json.dump()));
}

// Returns a reference into the document, so changes made through it end up in the file that is
// written.
nlohmann::json& Upgrades(nlohmann::json& json) {
    return json["upgradesModel"];
}

// Without upgrades the tractor takes the defaults: amounts 1, capacity 1, every factor 1.
void DefaultUpgrades(ProjectData& data) {
    data.upgradesModel =
        GameUpgradesModel::Derived(UpgradesLevelData(), UpgradesAmountData(1, 1, 1, 1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedFieldTest,
    ::testing::Values(
        DamagedField{"coins_as_text", [](auto& j) { j["coinsNumber"] = "lots"; }, "coinsNumber",
                     [](ProjectData& d) { d.coinsNumber = 0; }},
        DamagedField{"negative_coins", [](auto& j) { j["coinsNumber"] = -50; }, "coinsNumber",
                     [](ProjectData& d) { d.coinsNumber = 0; }},
        DamagedField{"fractional_level", [](auto& j) { j["currentLevelIndex"] = 2.5; }, "currentLevelIndex",
                     [](ProjectData& d) { d.currentLevelIndex = 1; }},
        DamagedField{"level_zero", [](auto& j) { j["currentLevelIndex"] = 0; }, "currentLevelIndex",
                     [](ProjectData& d) { d.currentLevelIndex = 1; }},
        DamagedField{"lowest_level", [](auto& j) { j["currentLevelIndex"] = -2147483648; },
                     "currentLevelIndex", [](ProjectData& d) { d.currentLevelIndex = 1; }},
        DamagedField{"negative_stage", [](auto& j) { j["destructedByStepsObjectSteps"][1] = -1; },
                     "destructedByStepsObjectSteps[1]",
                     [](ProjectData& d) { d.destructedByStepsObjectSteps[1] = 0; }},
        DamagedField{
            "stage_beyond_the_integers", [](auto& j) { j["destructedByStepsObjectSteps"][2] = 99999999999; },
            "destructedByStepsObjectSteps[2]", [](ProjectData& d) { d.destructedByStepsObjectSteps[2] = 0; }},
        DamagedField{"stage_beyond_any_object",
                     [](auto& j) { j["destructedByStepsObjectSteps"][2] = 2000000000; },
                     "destructedByStepsObjectSteps[2]",
                     [](ProjectData& d) { d.destructedByStepsObjectSteps[2] = ProjectData::kMaxStage; }},
        DamagedField{"dropped_not_an_array",
                     [](auto& j) {
                         // A list of pairs that start with a string becomes a JSON object in this
                         // library, so the field holds {"type":1} where an array is expected.
                         j["droppedResources"] = {{"type", 1}};
                     },
                     "droppedResources", [](ProjectData& d) { d.droppedResources.clear(); }},
        DamagedField{"position_as_array",
                     [](auto& j) {
                         // Plain numbers in braces become a JSON array, so the position lacks its
                         // x, y and z keys and is replaced as a whole.
                         j["droppedResources"][0]["position"] = {1, 2, 3};
                     },
                     "droppedResources[0].position",
                     [](ProjectData& d) { d.droppedResources[0].position = Norix::Vec3(0.0f); }},
        DamagedField{"position_not_a_number",
                     [](auto& j) { j["droppedResources"][1]["position"]["z"] = nullptr; },
                     "droppedResources[1].position.z",
                     [](ProjectData& d) { d.droppedResources[1].position.z = 0.0f; }},
        DamagedField{"no_kind_of_trunk", [](auto& j) { j["bodyContainedResources"][0]["type"] = 42; },
                     "bodyContainedResources[0].type",
                     [](ProjectData& d) { d.bodyContainedResources[0].type = ResourceType::Trunk1; }},
        DamagedField{"negative_upgrade_level", [](auto& j) { Upgrades(j)["levels"]["vehiclesLevel"] = -3; },
                     "upgradesModel.levels.vehiclesLevel",
                     [](ProjectData& d) { d.upgradesModel.levels.vehiclesLevel = 0; }},
        DamagedField{"absurd_capacity_level",
                     [](auto& j) { Upgrades(j)["levels"]["bodyCapacityLevel"] = 1000000; },
                     "upgradesModel.levels.bodyCapacityLevel",
                     [](ProjectData& d) { d.upgradesModel.levels.bodyCapacityLevel = 0; }},
        DamagedField{"amount_zero", [](auto& j) { Upgrades(j)["amounts"]["vehiclesAmount"] = 0; },
                     "upgradesModel.amounts.vehiclesAmount",
                     [](ProjectData& d) { d.upgradesModel.amounts.vehiclesAmount = 1.0f; }},
        DamagedField{"speed_not_a_number", [](auto& j) { Upgrades(j)["speedMultiplier"] = nullptr; },
                     "upgradesModel.speedMultiplier",
                     [](ProjectData& d) { d.upgradesModel.speedMultiplier = 1.25f; }},
        DamagedField{"speed_huge", [](auto& j) { Upgrades(j)["speedMultiplier"] = 1e30; },
                     "upgradesModel.speedMultiplier",
                     [](ProjectData& d) { d.upgradesModel.speedMultiplier = 1.25f; }},
        DamagedField{"speed_backwards", [](auto& j) { Upgrades(j)["speedMultiplier"] = -1; },
                     "upgradesModel.speedMultiplier",
                     [](ProjectData& d) { d.upgradesModel.speedMultiplier = 1.25f; }},
        DamagedField{"no_hits", [](auto& j) { Upgrades(j)["totalHitsMultiplier"] = 0; },
                     "upgradesModel.totalHitsMultiplier",
                     [](ProjectData& d) {
                         // Worked out from the sample's levels and amounts, which this case leaves
                         // untouched, and not taken from the 2.5 in the sample.
                         d.upgradesModel.totalHitsMultiplier =
                             GameUpgradesModel::Derived(d.upgradesModel.levels, d.upgradesModel.amounts)
                                 .totalHitsMultiplier;
                     }},
        DamagedField{"no_capacity", [](auto& j) { Upgrades(j)["bodyCapacity"] = 0; },
                     "upgradesModel.bodyCapacity", [](ProjectData& d) { d.upgradesModel.bodyCapacity = 14; }},
        DamagedField{"no_upgrades", [](auto& j) { j.erase("upgradesModel"); }, "upgradesModel",
                     DefaultUpgrades},
        DamagedField{"too_many_trunks_on_the_ground",
                     [](auto& j) {
                         // The sample already has two entries, so adding kMaxDroppedResources more
                         // puts the list two over the limit.
                         for (std::size_t i = 0; i < ProjectData::kMaxDroppedResources; ++i)
                             j["droppedResources"].push_back(j["droppedResources"][0]);
                     },
                     "droppedResources",
                     [](ProjectData& d) {
                         // Keeps the sample's two entries and fills up with copies of the first,
                         // which is what remains when the surplus is cut from the end of the list.
                         d.droppedResources.resize(ProjectData::kMaxDroppedResources, d.droppedResources[0]);
                     }}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(ProgressRecordTest, ARecordOfALevelNumberAndCoinsOnlyKeepsThemAndStartsWithTractorThatCanDrive) {
    WriteProgress(Hex(R"({"currentLevelIndex":3,"coinsNumber":1200})"));
    ProjectData read;
    ASSERT_TRUE(controller.TryGet(read));
    EXPECT_EQ(read.currentLevelIndex, 3);
    EXPECT_EQ(read.coinsNumber, 1200);
    // Missing upgrades must not be read as zeros: a speed factor of 0 would leave the tractor
    // standing still, and a capacity of 0 would leave it no room for a trunk.
    EXPECT_EQ(read.upgradesModel.speedMultiplier, 1.0f);
    EXPECT_EQ(read.upgradesModel.totalHitsMultiplier, 1.0f);
    EXPECT_EQ(read.upgradesModel.toothSizeMultiplier, 1.0f);
    EXPECT_EQ(read.upgradesModel.bodyCapacity, 1);
    const std::string field = "Save file " + ProgressPath() + ", field ";
    // The match is for a superset because other missing lists, such as droppedResources, may be
    // reported too.
    EXPECT_THAT(Logs().Messages(Norix::LogLevel::Warning),
                ::testing::IsSupersetOf(
                    {field + "destructedByStepsObjectSteps: missing; its default is used instead.",
                     field + "upgradesModel: missing; its default is used instead.",
                     field + "fullDestructedTreesNumber: missing; its default is used instead."}));
}

TEST_F(ProgressRecordTest, ADamagedFileIsReportedOnceHoweverOftenItIsRead) {
    // Both fields are damaged but the record still loads, so each of the four reads returns true
    // while the level's warning appears once.
    WriteProgress(Hex(R"({"currentLevelIndex":0,"coinsNumber":"lots"})"));
    ProjectData read;
    for (int reader = 0; reader < 4; ++reader)
        ASSERT_TRUE(controller.TryGet(read));
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning,
                           "Save file " + ProgressPath() +
                               ", field currentLevelIndex: 0 is below 1; 1 is used instead."),
              1u);

    // Three digits cannot form whole hex pairs, so the file is now unreadable. This new damage
    // must be reported despite the earlier warnings, and again only once.
    WriteProgress("7B0");
    for (int reader = 0; reader < 4; ++reader)
        EXPECT_FALSE(controller.TryGet(read));
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning, "Save file " + ProgressPath() +
                                                         " could not be read; its content is kept in " +
                                                         ProgressPath() + ".corrupt."),
              1u);
}

TEST_F(ProgressRecordTest, ASaveThatIsNoRegularFileIsRefusedWithoutWaitingAndReplacedByTheNextSave) {
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and none
    // does here. The loader therefore has to look at the kind of file before it reads.
    ASSERT_EQ(::mkfifo(ProgressPath().c_str(), 0644), 0);
    ::alarm(10);  // a read that waits for a writer on the FIFO fails the test instead of hanging it
    ProjectData read;
    EXPECT_FALSE(controller.TryGet(read));
    ::alarm(0);
    EXPECT_THAT(Logs().Messages(Norix::LogLevel::Warning),
                ::testing::Contains(::testing::HasSubstr(ProgressPath() + ": not a regular file")));

    // An ordinary save must put a regular file in the FIFO's place, and the record must then load
    // in full.
    ProjectData data = SampleProgress();
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(data));
    Norix::FileWriter::Shared().Flush();
    ASSERT_TRUE(controller.TryGet(read));
    ExpectSameRecord(read, SampleProgress());
}

TEST_F(ProgressRecordTest, AFileFarLargerThanAnySaveIsMovedAsideUnreadAndPlayStartsAfresh) {
    // The file begins with a good record, so only its size speaks against it.
    WriteProgress(Hex(kSampleJson));
    std::filesystem::resize_file(ProgressPath(), 100ull * 1024 * 1024);  // sparse: nothing is written
    ProjectData read = SampleProgress();
    EXPECT_FALSE(controller.TryGet(read));
    ExpectSameRecord(read, ProjectData{});
    EXPECT_THAT(Logs().Messages(Norix::LogLevel::Warning),
                ::testing::Contains(::testing::AllOf(::testing::HasSubstr(ProgressPath()),
                                                     ::testing::HasSubstr("larger than any save"))));
    // The file is moved and not copied: the old path is empty afterwards, and the full 100 MiB are
    // found under the new name.
    EXPECT_FALSE(Norix::FileSystem::Exists(ProgressPath()));
    EXPECT_EQ(std::filesystem::file_size(ProgressPath() + ".corrupt"), 100ull * 1024 * 1024);
}

TEST_F(ProgressRecordTest, AValidRecordPassesValidationUntouched) {
    ProjectData data = SampleProgress();
    Norix::FieldFaults faults;
    data.Validate(faults);
    // The sample has to lie within all limits; otherwise the damaged-field tests would meet
    // warnings and replacements of their own sample.
    EXPECT_TRUE(faults.Empty());
    ExpectSameRecord(data, SampleProgress());
}

TEST_F(ProgressRecordTest, AFailedSaveKeepsThePreviousFileAndTheNewRecordInPlayAndSaysSo) {
    ProjectData data = SampleProgress();
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(data));
    Norix::FileWriter::Shared().Flush();
    // A folder now stands where the writer wants its temporary file, so the write fails before the
    // real save is touched. The folder inside it keeps it from being empty, so a plain remove
    // cannot clear it away.
    const std::string blocker = Norix::FileSystem::TemporaryPathFor(ProgressPath()) + "/blocker";
    Norix::FileSystem::CreateFolders(blocker);

    const GameUpgradesModel upgrades;
    // Passes 5 coins and level 9. The result is not checked here, because the failure of this
    // write becomes known only afterwards.
    controller.TrySave({}, upgrades, {}, {}, 5, 9, 0);
    Norix::FileWriter::Shared().Flush();
    EXPECT_EQ(DecodeHexUtf16(Norix::FileSystem::ReadText(ProgressPath())), kSampleJson);
    ProjectData read;
    // The disk still holds level 3, yet the record read has level 9: a save that could not be
    // written stays in memory and takes precedence over the older file.
    ASSERT_TRUE(controller.TryGet(read));
    EXPECT_EQ(read.currentLevelIndex, 9);
    // The false tells of the earlier write that failed, not of the one this call has just
    // requested.
    EXPECT_FALSE(controller.TrySave({}, upgrades, {}, {}, 6, 9, 0)) << "the last write failed";
    // One frame runs before the log is examined, and the warning must have arrived by then.
    StepFrames(1);
    EXPECT_THAT(
        Logs().Messages(Norix::LogLevel::Warning),
        ::testing::Contains(::testing::HasSubstr(Norix::FileSystem::TemporaryPathFor(ProgressPath()))));

    std::filesystem::remove_all(Norix::FileSystem::TemporaryPathFor(ProgressPath()));
    // The obstacle is gone, but the answer is still false because it looks back at the failed
    // writes. The record with 7 coins is written all the same, so after the flush the same call
    // returns true.
    EXPECT_FALSE(controller.TrySave({}, upgrades, {}, {}, 7, 9, 0));
    Norix::FileWriter::Shared().Flush();
    EXPECT_TRUE(controller.TrySave({}, upgrades, {}, {}, 7, 9, 0));
    Norix::FileWriter::Shared().Flush();
    ASSERT_TRUE(controller.TryGet(read));
    EXPECT_EQ(read.coinsNumber, 7);
    // Once the text is on the disk nothing may stay pending, or later reads would keep using the
    // copy in memory instead of the file.
    EXPECT_FALSE(Norix::FileWriter::Shared().PendingText(ProgressPath()));
}

}  // namespace
}  // namespace Tractor
