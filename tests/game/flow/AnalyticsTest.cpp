// Level starts and completions reach the analytics client with the level
// numbers of the loop; the default client appends whole JSON lines to its file
// in the persistent data folder.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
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

// Every line of the analytics file once the writer is done, parsed; an unparsable line fails the test.
std::vector<Json> Events() {
    // The client's appends go through the shared writer, so the file is read only after a flush;
    // events still queued would otherwise be missing from the result.
    Norix::FileWriter::Shared().Flush();
    std::vector<Json> events;
    // A file that was never made counts as no events, so a caller gets an empty list instead of a
    // read error.
    if (!Norix::FileSystem::Exists(AnalyticsFile()))
        return events;
    std::istringstream lines(Norix::FileSystem::ReadText(AnalyticsFile()));
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a bad line comes back as a discarded value. The check below
        // records the failure without stopping, so the lines after it are still read.
        const Json event = Json::parse(line, nullptr, false);
        EXPECT_FALSE(event.is_discarded()) << "not a JSON line: " << line;
        events.push_back(event);
    }
    return events;
}

// "levelStarted 3" / "levelFinished 3": the event name and its level.
std::vector<std::string> Summary(const std::vector<Json>& events) {
    std::vector<std::string> summary;
    // A missing key shows as "?" in the text, so the comparison fails with a readable difference.
    // The level must be JSON text: value() with a text default throws when it finds a number.
    for (const Json& event : events)
        summary.push_back(event.value("event", "?") + " " + event.value("level", "?"));
    return summary;
}

using AnalyticsTest = FlowTest::FlowFixture;

// Each CompleteLevelAndRunNext finishes one level and waits for the next, so two calls lead from
// level 1 to level 3. The last completion is played without pressing the next-level button, which
// keeps a fourth start out of the list.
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
        // Starts are checked for their time alone; the fields below belong to completions.
        if (event["event"] != "levelFinished")
            continue;
        EXPECT_EQ(event["levelCompleted"], true);
        EXPECT_EQ(event["score"], 0);
        EXPECT_EQ(event["properties"], Json::object());
    }
}

TEST_F(AnalyticsTest, WithTheAnalyticsComponentDisabledNothingIsSentAndTheLoopGoesOn) {
    BootGame();
    // The component comes with the start scene, so it can be found only after the boot, and it is
    // disabled before any frame starts level 1. The listener below is added in the same gap and so
    // hears that first start too.
    GetEngine().FindFirstComponent<AnalyticsManager>()->SetEnabled(false);
    std::vector<int> started;
    Levels()->StartNewLevelCallback.Add([&started](int level) { started.push_back(level); });
    RunLevel();
    CompleteLevelAndRunNext();

    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Norix::FileSystem::Exists(AnalyticsFile()));
}

TEST_F(AnalyticsTest, WithTheSilentClientNothingIsWritten) {
    // The client is taken away before the boot, so even the first level's start finds none.
    GetEngine().GetSubsystem<Norix::Analytics>().SetClient(nullptr);
    BootGame();
    RunLevel();
    CompleteLevelAndRunNext();

    EXPECT_FALSE(Norix::FileSystem::Exists(AnalyticsFile()));
}

TEST_F(AnalyticsTest, ALastLineCutShortByOthersStaysApartFromTheNewLines) {
    // The seeded text holds one whole line and the beginning of a second without its newline, as
    // an interrupted write would leave it.
    Norix::FileSystem::WriteText(AnalyticsFile(),
                                 "{\"event\":\"levelStarted\",\"level\":\"1\"}\n{\"event\":\"lev");
    Norix::JsonLinesAnalytics client;
    client.LevelStarted("2");
    Norix::FileWriter::Shared().Flush();

    const std::string text = Norix::FileSystem::ReadText(AnalyticsFile());
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    // The whole line, the stub and the new event make three. An event glued to the stub would give
    // two, and the indexing below relies on the third.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], "{\"event\":\"lev");
    EXPECT_EQ(Json::parse(all[2])["level"], "2");
    // The closing newline lets the next append begin on a line of its own.
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(AnalyticsTest, EventsThatCannotBeWrittenAreKeptAndGoOutWithTheNextWrite) {
    // A folder in the place of the file refuses every append until it goes.
    std::filesystem::create_directories(AnalyticsFile());
    Norix::JsonLinesAnalytics client;
    client.LevelStarted("5");
    // The flush makes the append fail now, while the folder still stands in the way; the folder
    // must not be removed before that.
    Norix::FileWriter::Shared().Flush();
    StepFrames(1);  // warnings of the writer's thread reach the log's listeners at the next frame
    EXPECT_THAT(Logs().Messages(Norix::LogLevel::Warning),
                ::testing::Contains(
                    ::testing::AllOf(::testing::StartsWith("Cannot append to " + AnalyticsFile() + ": "),
                                     ::testing::EndsWith("; the events are kept for the next one."))));

    // The folder is empty, so a plain remove is enough. The append that follows must carry both
    // events, the kept start before the new completion.
    std::filesystem::remove(AnalyticsFile());
    client.LevelFinished(true, 0, "5", {{"mode", "test"}});

    const std::vector<Json> events = Events();
    EXPECT_THAT(Summary(events), ::testing::ElementsAre("levelStarted 5", "levelFinished 5"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["properties"]["mode"], "test");
}

TEST_F(AnalyticsTest, AFileThatReachesItsBoundIsRotatedSoTheEventsKeptStayBounded) {
    // With its newline the file is one byte over kRotateBytes, so it is already full when the
    // first event arrives.
    Norix::FileSystem::WriteText(AnalyticsFile(),
                                 std::string(Norix::JsonLinesAnalytics::kRotateBytes, 'x') + "\n");
    // An earlier rotated file is in place, so the rotation has to replace it.
    Norix::FileSystem::WriteText(Norix::FileWriter::RotatedPath(AnalyticsFile()), "older events\n");
    Norix::JsonLinesAnalytics client;
    client.LevelStarted("7");
    client.LevelFinished(true, 0, "7", {});

    EXPECT_THAT(Summary(Events()), ::testing::ElementsAre("levelStarted 7", "levelFinished 7"));
    // The size shows that the full file took the place of the 13 bytes of older events, and that
    // the second event did not rotate the file again.
    EXPECT_EQ(std::filesystem::file_size(Norix::FileWriter::RotatedPath(AnalyticsFile())),
              Norix::JsonLinesAnalytics::kRotateBytes + 1);
}

}  // namespace
}  // namespace Tractor
