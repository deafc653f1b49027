// Appending to a file: the text lands at the end byte for byte, a missing file is made, and an append that
// fails part-way (the disk fills up) leaves the file as it was.
#include <gtest/gtest.h>

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "tests/engine/core/FileSizeLimit.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::FileError;
using Norix::FileSystem;

class FileAppendTest : public NorixTest::EngineFixture {
protected:
    std::string PathOf(const std::string& name) const { return (DataDir() / name).string(); }
};

TEST_F(FileAppendTest, AddsToTheEndAndMakesAMissingFile) {
    const std::string path = PathOf("Debugger.txt");
    FileSystem::AppendText(path, "first\n");
    FileSystem::AppendText(path, std::string("\0second\r\n", 9));
    EXPECT_EQ(FileSystem::ReadText(path), std::string("first\n\0second\r\n", 15));
}

TEST_F(FileAppendTest, AnAppendCutShortLeavesTheFileAsItWas) {
    const std::string path = PathOf("Debugger.txt");
    FileSystem::AppendText(path, "kept\n");
    {
        NorixTest::FileSizeLimit limit(4096);
        EXPECT_THROW(FileSystem::AppendText(path, std::string(100000, 'x')), FileError);
    }
    EXPECT_EQ(FileSystem::ReadText(path), "kept\n");
}

TEST_F(FileAppendTest, AFolderInThePlaceOfTheFileIsAFileErrorNamingThePath) {
    const std::string path = PathOf("Debugger.txt");
    FileSystem::CreateFolders(path);
    try {
        FileSystem::AppendText(path, "lost");
        FAIL() << "appended to a folder";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
    }
}

}  // namespace
