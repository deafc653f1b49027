// The game executable in a window on a virtual X server: what only the window refuses, a quit signal that
// saves once and closes at once, random numbers drawn afresh for a person playing, and screenshots that wait
// for a moment of play.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "tests/app/AppFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XvfbServer.h"

namespace AppTest {
namespace {

using NorixTest::ChildProcess;

// All tests of the suite share one X server, started before the first and stopped after the last.
// The pointer is static because gtest calls the suite's set-up and tear-down without a fixture
// object.
class ExecutableWindowTest : public AppFixture {
protected:
    static void SetUpTestSuite() { server_ = new NorixTest::XvfbServer(1280, 1024); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        AppFixture::SetUp();
        // A skip in SetUp keeps the test's body from running, so a machine without an X server
        // reports these tests as skipped, not failed. The base set-up comes first, as Command
        // needs the data folder.
        if (!server_->Started())
            GTEST_SKIP() << "no X server can be started here: " << server_->Failure();
    }

    // The counterpart of ExecutableTest's Command: it points the game at the virtual server and
    // names the x11 driver, so that SDL does not pick a Wayland session of the machine instead.
    // The small window without multisampling keeps rendering cheap.
    std::vector<std::string> Command(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command = {"env",
                                            "DISPLAY=" + server_->Display(),
                                            "SDL_VIDEODRIVER=x11",
                                            TRACTOR_EXECUTABLE,
                                            "--data-dir",
                                            DataDir().string(),
                                            "--size",
                                            "180x320",
                                            "--msaa",
                                            "0"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }

    static NorixTest::XvfbServer* server_;
};

NorixTest::XvfbServer* ExecutableWindowTest::server_ = nullptr;

TEST_F(ExecutableWindowTest, RefusesWhatTheWindowCannotServeInOneLine) {
    // With a display present, --scene 99 gets as far as the check of its value; ExecutableTest
    // passes the same arguments without a display and is refused for that reason first.
    const struct {
        std::vector<std::string> arguments;
        std::string refusal;
    } cases[] = {
        {{"--scene", "99"},
         "--scene wants \"showcase\", a scene file or a scene index from 0 to 15, not \"99\""},
        {{"--pause-at", "10"},
         "--pause-at is for the run without a window (the window pauses with Esc): add --headless"},
    };
    for (const auto& c : cases) {
        const auto result = ChildProcess::Run(Command(c.arguments));
        EXPECT_EQ(result.exitCode, 2) << c.arguments[0];
        EXPECT_EQ(result.output, "tractor: " + c.refusal + " (tractor --help lists the options)\n");
    }
}

TEST_F(ExecutableWindowTest, AQuitSignalSavesOnceAndClosesAtOnce) {
    // Three seconds load the first level.
    const auto result = ChildProcess::RunUntil(Command({"--verbose"}), "seed ", SIGTERM, 3.0);
    EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.output;
    EXPECT_LT(result.secondsToExit, 1.0);
    std::size_t saves = 0;
    for (std::size_t at = result.output.find("SaveLevel completed."); at != std::string::npos;
         at = result.output.find("SaveLevel completed.", at + 1))
        ++saves;
    EXPECT_EQ(saves, 1u) << result.output;
}

TEST_F(ExecutableWindowTest, APersonPlayingGetsFreshRandomNumbersUnlessASeedIsGiven) {
    std::vector<std::string> seeds;
    // Two runs with equal arguments must print different seeds, and the third must print the one
    // it was given. The windowless game differs here: without --seed it uses a fixed number.
    for (const auto& arguments :
         {std::vector<std::string>{"--frames", "2"}, std::vector<std::string>{"--frames", "2"},
          std::vector<std::string>{"--frames", "2", "--seed", "99"}}) {
        const auto result = ChildProcess::Run(Command(arguments));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        const std::size_t at = result.output.find("seed ");
        ASSERT_NE(at, std::string::npos) << result.output;
        // Takes the word after "seed ", which is 5 characters long. For "seed 99 (--seed" at
        // position 0 the next space is at 7, so 7 - 0 - 5 = 2 characters are cut out: "99".
        const std::string seed = result.output.substr(at + 5, result.output.find(' ', at + 5) - at - 5);
        EXPECT_NE(result.output.find("seed " + seed + " (--seed " + seed + " repeats this run)\n"),
                  std::string::npos)
            << result.output;
        seeds.push_back(seed);
    }
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_EQ(seeds[2], "99");
}

TEST_F(ExecutableWindowTest, AScreenshotOfAMomentOfPlayWaitsForIt) {
    const std::filesystem::path shot = DataDir() / "felling.png";
    const auto result =
        ChildProcess::Run(Command({"--autoplay", "--moment", "felling", "--screenshot", shot.string()}));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::size_t at = result.output.find("Screenshot of frame ");
    // Must stop the test when the line is missing, since the position is used to cut the text
    // below. There stoi reads the digits of the frame number and ignores the rest of the output.
    ASSERT_NE(at, std::string::npos) << result.output;
    // The first stage of the first tree falls seconds into the level, not in its first frames.
    EXPECT_GT(std::stoi(result.output.substr(at + std::string("Screenshot of frame ").size())), 60)
        << result.output;
}

TEST_F(ExecutableWindowTest, AMomentThatNeverComesIsNoScreenshot) {
    const std::filesystem::path shot = DataDir() / "never.png";
    // The frame limit bounds the wait for the moment. No --autoplay is given, and 30 frames leave
    // no time for an explosion.
    const auto result = ChildProcess::Run(
        Command({"--moment", "explosion", "--screenshot", shot.string(), "--frames", "30"}));
    // Status 1 stands for a run that started but did not deliver, as opposed to 2 for options that
    // are refused.
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("No screenshot: the moment asked for did not come within 30 frames"),
              std::string::npos)
        << result.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace AppTest
