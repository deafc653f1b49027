// --new-game moves the progress files aside under names with the time, never deletes them, and leaves the
// rest of the data folder alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/StartOver.h"
#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

// Writes small files into the test's data folder, moves the progress aside and reads the contents
// back under the new names. The time is passed in as a fixed value, so the names can be worked out
// beforehand and two moves can share one second.
class StartOverTest : public AppFixture {
protected:
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // file before anything is moved.
        std::ofstream(DataDir() / name, std::ios::binary) << text;
    }
    std::string Read(const std::filesystem::path& path) const {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(StartOverTest, MovesTheProgressAsideUnderATimedName) {
    const std::time_t now = 1797530245;
    const std::string aside = Tractor::StartOver::AsideName("norixconfig.slsy", now);
    // The prefix stops inside the day number, so a time zone shifting the day by one does not
    // matter.
    EXPECT_TRUE(aside.starts_with("norixconfig.slsy.2026121")) << aside;
    EXPECT_TRUE(aside.ends_with(".old")) << aside;

    Write("norixconfig.slsy", "progress");
    Write("tdconfig.slsy", "tutorial");
    Write("Debugger.txt", "log");
    std::vector<std::string> moved;
    std::string error;
    ASSERT_TRUE(Tractor::StartOver::MoveAside(DataDir().string(), now, moved, error)) << error;
    // The order counts: the progress file comes first, then the tutorial file.
    EXPECT_EQ(moved, (std::vector<std::string>{
                         (DataDir() / aside).string(),
                         (DataDir() / Tractor::StartOver::AsideName("tdconfig.slsy", now)).string()}));
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "norixconfig.slsy"));
    EXPECT_EQ(Read(DataDir() / aside), "progress");
    EXPECT_EQ(Read(DataDir() / "Debugger.txt"), "log");
}

TEST_F(StartOverTest, ASecondNewGameInTheSameSecondKeepsBothOldFiles) {
    const std::time_t now = 1797530245;
    std::vector<std::string> moved;
    std::string error;
    Write("norixconfig.slsy", "first");
    ASSERT_TRUE(Tractor::StartOver::MoveAside(DataDir().string(), now, moved, error));
    Write("norixconfig.slsy", "second");
    ASSERT_TRUE(Tractor::StartOver::MoveAside(DataDir().string(), now, moved, error));
    // The list is handed to both calls and is added to, not cleared, so it ends with one entry per
    // call.
    ASSERT_EQ(moved.size(), 2u) << "no tutorial file: nothing to move";
    // The first file has already taken the timed name, so the second gets a further suffix instead
    // of replacing it.
    EXPECT_EQ(moved[1], moved[0] + ".2");
    EXPECT_EQ(Read(moved[0]), "first");
    EXPECT_EQ(Read(moved[1]), "second");
}

}  // namespace
}  // namespace AppTest
