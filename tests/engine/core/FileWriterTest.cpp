// The background file writer: jobs land in order, the newest replacement reads back while on its way, a
// failed write keeps what the file should hold and is reported once on the main thread, and nothing queued is
// lost when the writer ends.
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::FileSystem;
using Norix::FileWriter;

// Jobs are handed to a FileWriter and checked on disk after Flush or after the writer's end, since
// before that its thread may be anywhere in the queue. PendingText gives the text a file should
// hold until it has landed. A failure is stored by the writer and reaches listeners only when
// DeliverFailures is called.
class FileWriterTest : public NorixTest::EngineFixture {
protected:
    std::string PathOf(const std::string& name) const { return (DataDir() / name).string(); }
};

TEST_F(FileWriterTest, TheNewestReplacementReadsBackWhileOnItsWayAndLandsLast) {
    FileWriter writer;
    const std::string path = PathOf("save.slsy");
    for (int i = 0; i < 50; ++i)
        writer.Replace(path, std::string(10000, 'a') + std::to_string(i));
    // The thread may be done already, leaving nothing pending; the file then holds the newest
    // text. Pending is asked first, so a write landing in between is still seen.
    EXPECT_EQ(writer.PendingText(path).value_or(FileSystem::Exists(path) ? FileSystem::ReadText(path) : ""),
              std::string(10000, 'a') + "49");
    writer.Flush();
    EXPECT_EQ(FileSystem::ReadText(path), std::string(10000, 'a') + "49");
    EXPECT_FALSE(writer.PendingText(path));
}

TEST_F(FileWriterTest, AFailedWriteKeepsItsTextPendingAndIsReportedOnceOnTheMainThread) {
    FileWriter writer;
    const std::string path = PathOf("save.slsy");
    // A folder with something in it under the temporary name makes the write fail.
    FileSystem::CreateFolders(FileSystem::TemporaryPathFor(path) + "/blocker");
    std::vector<std::string> reported;
    const Norix::Connection listening = writer.WriteFailedCallback.Connect(
        [&reported](const FileWriter::Failure& failure) { reported.push_back(failure.path); });

    writer.Replace(path, "progress");
    writer.Flush();
    EXPECT_TRUE(reported.empty()) << "failures are told on the main thread only";
    writer.DeliverFailures();
    // The second delivery must add nothing: each failure is handed out once.
    writer.DeliverFailures();
    EXPECT_EQ(reported, std::vector<std::string>{path});
    EXPECT_EQ(writer.PendingText(path), "progress");
    EXPECT_THAT(writer.LastFailure(path).value_or(""),
                ::testing::HasSubstr(FileSystem::TemporaryPathFor(path)));
    EXPECT_FALSE(FileSystem::Exists(path));

    // With the obstacle gone, a new Replace lands and clears both the stored failure and the
    // pending text.
    std::filesystem::remove_all(FileSystem::TemporaryPathFor(path));
    writer.Replace(path, "progress again");
    writer.Flush();
    EXPECT_EQ(FileSystem::ReadText(path), "progress again");
    EXPECT_FALSE(writer.LastFailure(path));
    EXPECT_FALSE(writer.PendingText(path));
}

TEST_F(FileWriterTest, EndingTheWriterFinishesEveryQueuedJob) {
    const std::string save = PathOf("save.slsy");
    const std::string events = PathOf("events.jsonl");
    {
        // No Flush here: the destructor at the end of the block has to finish all 101 jobs.
        FileWriter writer;
        writer.Replace(save, std::string(1 << 20, 's'));
        for (int i = 0; i < 100; ++i)
            writer.AppendLines(events, std::to_string(i) + "\n");
    }
    EXPECT_EQ(FileSystem::Size(save), 1u << 20);
    EXPECT_THAT(FileSystem::ReadText(events), ::testing::EndsWith("98\n99\n"));
}

TEST_F(FileWriterTest, WithoutAThreadEveryJobIsDoneInsideTheCall) {
    // With false, the results can be read straight after each call, without Flush.
    FileWriter writer(false);
    const std::string path = PathOf("save.slsy");
    writer.Replace(path, "at once");
    EXPECT_EQ(FileSystem::ReadText(path), "at once");
    writer.AppendLines(PathOf("events.jsonl"), "one\n");
    EXPECT_EQ(FileSystem::ReadText(PathOf("events.jsonl")), "one\n");
}

}  // namespace
