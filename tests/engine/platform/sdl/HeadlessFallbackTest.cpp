// Without a display the game executable runs headless, and refuses what needs a window with a message.
#include <gtest/gtest.h>

#include "tests/engine/platform/sdl/ChildProcess.h"

namespace {

using NorixTest::ChildProcess;

// Runs the built game as a child process with the display variables removed and checks its exit
// code and output. The removal is done by env, so it touches the child alone and the test's own
// environment stays as it was. The exit codes tell the outcomes apart: 0 for a headless run, 1 for
// a request that needs a window, 2 for malformed options.
std::vector<std::string> WithoutDisplay(std::vector<std::string> arguments) {
    std::vector<std::string> command = {
        "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", TRACTOR_EXECUTABLE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

TEST(HeadlessFallback, RunsHeadlessWhenNoDisplayIsPresent) {
    const auto result = ChildProcess::Run(WithoutDisplay({"--frames", "30"}));
    // This tells only that env itself was started; a game that env cannot run shows up in the exit
    // code.
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(
        result.output.find("No window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running the "
                           "autoplay headless."),
        std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("30 frames"), std::string::npos) << result.output;
}

TEST(HeadlessFallback, ScreenshotsNeedAWindow) {
    const auto result = ChildProcess::Run(WithoutDisplay({"--screenshot", "/tmp/never-written.png"}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("Screenshots and benchmarks need a window: no display"), std::string::npos)
        << result.output;
}

TEST(HeadlessFallback, BadOptionsAreRefusedWithTheUsage) {
    const auto result = ChildProcess::Run(WithoutDisplay({"--frames", "many"}));
    EXPECT_EQ(result.exitCode, 2);
    // The usage has to follow on the line directly after the message, as both are matched as one
    // string.
    EXPECT_NE(
        result.output.find("--frames wants a whole number of frames above 0, not \"many\"\nUsage: tractor"),
        std::string::npos)
        << result.output;
}

}  // namespace
