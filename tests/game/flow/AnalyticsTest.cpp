// Level starts and completions reach the analytics client with the level
// numbers of the loop; the default client appends whole JSON lines to its file
// in the persistent data folder.
#include <gmock/gmock.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FileSystem.h"
#include "engine/core/PersistentData.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "game/flow/AnalyticsManager.h"
#include "tests/game/flow/FlowFixture.h"

using Json = nlohmann::ordered_json;

namespace Tractor {
namespace {

std::string AnalyticsFile() {
    return Norix::PersistentData::FilePath(Norix::JsonLinesAnalytics::kDefaultFileName);
}

// Every line of the analytics file, parsed; an unparsable line fails the test.
std::vector<Json> Events() {
    std::vector<Json> events;
    if (!Norix::FileSystem::Exists(AnalyticsFile()))
        return events;
    std::istringstream lines(Norix::FileSystem::ReadText(AnalyticsFile()));
    for (std::string line; std::getline(lines, line);) {
        const Json event = Json::parse(line, nullptr, false);
        EXPECT_FALSE(event.is_discarded()) << "not a JSON line: " << line;
        events.push_back(event);
    }
    return events;
}

// "levelStarted 3" / "levelFinished 3": the event name and its level.
std::vector<std::string> Summary(const std::vector<Json>& events) {
    std::vector<std::string> summary;
    for (const Json& event : events)
        summary.push_back(event.value("event", "?") + " " + event.value("level", "?"));
    return summary;
}

using AnalyticsTest = FlowTest::FlowFixture;

TEST_F(AnalyticsTest, AScriptedThreeLevelRunReportsThreeStartsAndThreeCompletionsWithTheirNumbers) {
    BootGame();
    RunLevel();
    CompleteLevelAndRunNext();
    CompleteLevelAndRunNext();
    BeginCompletion();
    EndCompletion();

    const std::vector<Json> events = Events();
    EXPECT_THAT(Summary(events),
                ::testing::ElementsAre("levelStarted 1", "levelFinished 1", "levelStarted 2",
                                       "levelFinished 2", "levelStarted 3", "levelFinished 3"));
    for (const Json& event : events) {
        ASSERT_TRUE(event.contains("time"));
        if (event["event"] != "levelFinished")
            continue;
        EXPECT_EQ(event["levelCompleted"], true);
        EXPECT_EQ(event["score"], 0);
        EXPECT_EQ(event["properties"], Json::object());
    }
}

TEST_F(AnalyticsTest, WithTheAnalyticsComponentDisabledNothingIsSentAndTheLoopGoesOn) {
    BootGame();
    GetEngine().FindFirstComponent<AnalyticsManager>()->SetEnabled(false);
    std::vector<int> started;
    Levels()->StartNewLevelCallback.Add([&started](int level) { started.push_back(level); });
    RunLevel();
    CompleteLevelAndRunNext();

    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Norix::FileSystem::Exists(AnalyticsFile()));
}

TEST_F(AnalyticsTest, WithTheSilentClientNothingIsWritten) {
    GetEngine().GetSubsystem<Norix::Analytics>().SetClient(nullptr);
    BootGame();
    RunLevel();
    CompleteLevelAndRunNext();

    EXPECT_FALSE(Norix::FileSystem::Exists(AnalyticsFile()));
}

TEST_F(AnalyticsTest, ALastLineCutShortByOthersStaysApartFromTheNewLines) {
    Norix::FileSystem::WriteText(AnalyticsFile(),
                                 "{\"event\":\"levelStarted\",\"level\":\"1\"}\n{\"event\":\"lev");
    Norix::JsonLinesAnalytics client;
    client.LevelStarted("2");

    const std::string text = Norix::FileSystem::ReadText(AnalyticsFile());
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], "{\"event\":\"lev");
    EXPECT_EQ(Json::parse(all[2])["level"], "2");
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(AnalyticsTest, EventsThatCannotBeWrittenAreKeptAndGoOutWithTheNextWrite) {
    BlockDataFolder();
    Norix::JsonLinesAnalytics client;
    client.LevelStarted("5");
    const std::vector<std::string> warnings = Logs().Messages(Norix::LogLevel::Warning);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& warning) {
        return warning.starts_with("Analytics events could not be written: ") &&
               warning.ends_with("; they are kept for the next event.");
    }));
    EXPECT_FALSE(client.PendingLines().empty());

    UnblockDataFolder();
    client.LevelFinished(true, 0, "5", {{"mode", "test"}});

    EXPECT_TRUE(client.PendingLines().empty());
    const std::vector<Json> events = Events();
    EXPECT_THAT(Summary(events), ::testing::ElementsAre("levelStarted 5", "levelFinished 5"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["properties"]["mode"], "test");
}

}  // namespace
}  // namespace Tractor
