// Whole-file reads and writes: exact bytes, atomic replacement that keeps the old file whenever a write
// fails.
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "tests/engine/core/FileSizeLimit.h"
#include "tests/support/EngineFixture.h"

using namespace Norix;

namespace {

// Each test writes through FileSystem's static calls into the fixture's data folder, then reads
// the bytes back or looks at the disk with std::filesystem. The failure tests force a write to
// break part-way, before it starts, or in the flush hook. They then check that an error comes out
// and, where a replacement broke before the hook ran, that the old content still stands. The flush
// hook is state shared by the whole process, so the fixture that sets it must also clear it. The
// last part checks how a folder and a name are joined.
class FileSystemTest : public NorixTest::EngineFixture {
protected:
    std::string PathOf(const std::string& name) const { return (DataDir() / name).string(); }
};

TEST_F(FileSystemTest, WrittenTextReadsBackByteForByte) {
    // The length is given because a plain literal would end at the \0, after 18 bytes; with it the
    // text holds 8 + 2 + 8 + 1 + 2 + 4 = 25.
    const std::string binary("line one\r\nline two\0\xff\xfe end", 25);
    for (const std::string& text : {std::string(), std::string("610062006300"), binary}) {
        FileSystem::WriteText(PathOf("file.txt"), text);
        EXPECT_EQ(FileSystem::ReadText(PathOf("file.txt")), text);
        // The size is asked of the disk as well, so a line-end conversion undone on reading would
        // still be noticed.
        EXPECT_EQ(std::filesystem::file_size(PathOf("file.txt")), text.size());
    }
}

TEST_F(FileSystemTest, WritingReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    // The first text is far longer than the second, so a write that only overwrote the start would
    // leave 995 letters behind "short".
    FileSystem::WriteText(PathOf("save.slsy"), std::string(1000, 'A'));
    FileSystem::WriteText(PathOf("save.slsy"), "short");
    EXPECT_EQ(FileSystem::ReadText(PathOf("save.slsy")), "short");
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(PathOf("save.slsy"))));
    // Counting the folder's entries also finds a leftover under a name other than the one
    // TemporaryPathFor gives.
    EXPECT_THAT(std::distance(std::filesystem::directory_iterator(DataDir()), {}), 1);
}

TEST_F(FileSystemTest, AFullDiskMidWriteKeepsTheOldFile) {
    const std::string path = PathOf("save.slsy");
    FileSystem::WriteText(path, "old progress");
    {
        // 4096 bytes fit and the rest of the 100000 do not, so the write breaks after it has
        // begun. The block lifts the limit again before the checks.
        NorixTest::FileSizeLimit limit(4096);
        EXPECT_THROW(FileSystem::WriteText(path, std::string(100000, 'N')), FileError);
    }
    EXPECT_EQ(FileSystem::ReadText(path), "old progress");
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(path)));
}

TEST_F(FileSystemTest, AWriteThatCannotStartKeepsTheOldFileAndNamesThePath) {
    const std::string path = PathOf("save.slsy");
    FileSystem::WriteText(path, "old progress");
    // A folder where the temporary file should go makes the write fail even for the superuser.
    FileSystem::CreateFolders(FileSystem::TemporaryPathFor(path) + "/blocker");
    try {
        FileSystem::WriteText(path, "new progress");
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "the write should have failed";
    } catch (const FileError& error) {
        // Path() names the file that could not be written, the temporary one, while the message
        // must still contain the path the caller asked for.
        EXPECT_EQ(error.Path(), FileSystem::TemporaryPathFor(path));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(path));
    }
    EXPECT_EQ(FileSystem::ReadText(path), "old progress");
}

TEST_F(FileSystemTest, ReadingWhatIsNotAReadableFileThrowsFileError) {
    FileSystem::CreateFolders(PathOf("folder"));
    EXPECT_THROW(FileSystem::ReadText(PathOf("missing.txt")), FileError);
    EXPECT_THROW(FileSystem::ReadText(PathOf("folder")), FileError);
    // WriteText does not create missing parent folders; CreateFolders has to come first.
    EXPECT_THROW(FileSystem::WriteText(PathOf("no/such/folder/file.txt"), "x"), FileError);
}

// Kills the test (rather than hanging the suite) when a call blocks.
class BlockingGuard {
public:
    // SIGALRM ends the process by default after 10 seconds. A process has one alarm, so a second
    // guard would replace the first one's time, and the destructor's alarm(0) cancels whatever is
    // pending.
    BlockingGuard() { ::alarm(10); }
    ~BlockingGuard() { ::alarm(0); }
};

TEST_F(FileSystemTest, NoOpenWaitsOnAFifoOrTakesADeviceOrAFolderForAFile) {
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
    FileSystem::CreateFolders(PathOf("folder"));
    const BlockingGuard guard;
    // Opening a FIFO normally waits for the other end, and reading /dev/null would pass for an
    // empty file, so both must be refused by their type.
    for (const std::string& path : {PathOf("fifo"), PathOf("folder"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        EXPECT_THAT([&] { FileSystem::ReadText(path); },
                    ::testing::ThrowsMessage<FileError>(::testing::HasSubstr(path + ": not a regular file")));
        // The system may refuse a write first, for its own reason; either way nothing waits.
        EXPECT_THAT([&] { FileSystem::AppendText(path, "line\n"); },
                    ::testing::ThrowsMessage<FileError>(::testing::HasSubstr(path + ": ")));
    }
}

TEST_F(FileSystemTest, AFifoUnderTheTemporaryNameOrTheTargetIsReplacedByTheFile) {
    const std::string path = PathOf("save.slsy");
    // A leftover FIFO under the temporary name would block a plain open for writing, as nobody
    // reads from it.
    ASSERT_EQ(::mkfifo(FileSystem::TemporaryPathFor(path).c_str(), 0644), 0);
    const BlockingGuard guard;
    FileSystem::WriteText(path, "progress");
    EXPECT_EQ(FileSystem::ReadText(path), "progress");

    // mkfifo fails on a name already taken, so the file just written has to go first.
    FileSystem::Remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    FileSystem::WriteText(path, "progress again");
    EXPECT_EQ(FileSystem::ReadText(path), "progress again");
}

TEST_F(FileSystemTest, FoldersAreCreatedWithTheirParentsAndFilesRemoved) {
    FileSystem::CreateFolders(PathOf("a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("a/b/c")));
    FileSystem::WriteText(PathOf("a/b/c/file.txt"), "x");
    EXPECT_TRUE(FileSystem::Exists(PathOf("a/b/c/file.txt")));
    EXPECT_TRUE(FileSystem::Remove(PathOf("a/b/c/file.txt")));
    EXPECT_FALSE(FileSystem::Exists(PathOf("a/b/c/file.txt")));
    // The second removal finds nothing and says so with false; a missing file is not an error
    // here.
    EXPECT_FALSE(FileSystem::Remove(PathOf("a/b/c/file.txt")));

    // A plain file stands where a parent folder is needed, so "plain/sub" cannot be made.
    FileSystem::WriteText(PathOf("plain"), "x");
    EXPECT_THROW(FileSystem::CreateFolders(PathOf("plain/sub")), FileError);
}

// Records what the flush hook is told, with the file's content at that moment, and removes the hook after.
class FlushHookTest : public FileSystemTest {
protected:
    // The recording hook captures this fixture and would outlive it, so it is cleared before the
    // fixture goes.
    void TearDown() override {
        FileSystem::SetFlushHook({});
        FileSystemTest::TearDown();
    }
    // The file is read inside the hook, so an entry such as "path=second" proves that the new
    // content was already in place when the hook ran. After a removal the file no longer exists
    // and the entry ends in "(gone)".
    void Record() {
        FileSystem::SetFlushHook([this](const std::string& path) {
            told.push_back(path + "=" + (FileSystem::Exists(path) ? FileSystem::ReadText(path) : "(gone)"));
        });
    }

    std::vector<std::string> told;
};

// Eight calls give five entries: the removal that finds nothing and the two calls into a missing
// folder change no file, so the hook hears nothing of them.
TEST_F(FlushHookTest, EveryReplacedAppendedOrRemovedFileIsToldAfterTheChangeIsInPlace) {
    Record();
    const std::string save = PathOf("norixconfig.slsy");
    const std::string log = PathOf("Debugger.txt");
    FileSystem::WriteText(save, "first");
    FileSystem::WriteText(save, "second");
    FileSystem::AppendText(log, "a");
    FileSystem::AppendText(log, "b");
    EXPECT_TRUE(FileSystem::Remove(save));
    EXPECT_FALSE(FileSystem::Remove(save));
    EXPECT_THROW(FileSystem::WriteText(PathOf("no/such/folder/file.txt"), "x"), FileError);
    EXPECT_THROW(FileSystem::AppendText(PathOf("no/such/folder/log.txt"), "x"), FileError);
    EXPECT_THAT(told, ::testing::ElementsAre(save + "=first", save + "=second", log + "=a", log + "=ab",
                                             save + "=(gone)"));
}

TEST_F(FlushHookTest, AHookThatCannotKeepTheChangeFailsTheCall) {
    const std::string save = PathOf("norixconfig.slsy");
    FileSystem::WriteText(save, "kept");
    // Set only after the first write, which has to succeed.
    FileSystem::SetFlushHook(
        [](const std::string& path) { throw FileError("Cannot keep", path, "no storage"); });
    try {
        FileSystem::WriteText(save, "not kept");
        FAIL() << "the write should have failed";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), save);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("no storage"));
    }
    // With the failing hook still in place Remove answers false, and the hook's exception does not
    // reach the caller.
    EXPECT_FALSE(FileSystem::Remove(save));
}

// The text is already in the file when the hook throws, so the append has to shorten the file back
// to the 4 bytes of "kept". Without that, the retry would give "kept not kept not kept".
TEST_F(FlushHookTest, AnAppendTheHookCannotKeepIsCutBackOff) {
    const std::string log = PathOf("Debugger.txt");
    FileSystem::AppendText(log, "kept");
    FileSystem::SetFlushHook(
        [](const std::string& path) { throw FileError("Cannot keep", path, "no storage"); });
    EXPECT_THROW(FileSystem::AppendText(log, " not kept"), FileError);
    FileSystem::SetFlushHook({});
    EXPECT_EQ(FileSystem::ReadText(log), "kept");
    // Retried once the storage takes it, the text is in the file once.
    FileSystem::AppendText(log, " not kept");
    EXPECT_EQ(FileSystem::ReadText(log), "kept not kept");
}

struct CombineCase {
    const char* folder;
    const char* name;
    const char* expected;
};

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, PutsOneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(FileSystem::Combine(GetParam().folder, GetParam().name), GetParam().expected);
}

// An empty folder adds no separator, a folder ending in one gets no second, and an absolute name
// replaces the folder altogether, as joining with std::filesystem::path does.
INSTANTIATE_TEST_SUITE_P(Paths, CombineTest,
                         ::testing::Values(CombineCase{"/data", "norixconfig.slsy", "/data/norixconfig.slsy"},
                                           CombineCase{"/data/", "norixconfig.slsy",
                                                       "/data/norixconfig.slsy"},
                                           CombineCase{"", "file", "file"},
                                           CombineCase{"/data", "/elsewhere/file", "/elsewhere/file"},
                                           CombineCase{"/data", "sub/file", "/data/sub/file"}));

}  // namespace
