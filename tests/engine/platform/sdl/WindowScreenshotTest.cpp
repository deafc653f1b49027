// The game executable in a window under xvfb-run: --screenshot writes the last frame as a PNG whose size
// follows --size, portrait and --landscape, and whose pixels show the showcase (the red box at the centre,
// the ground below it).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/PngCodec.h"
#include "tests/support/ChildProcess.h"

namespace {

using NorixTest::ChildProcess;

// One run of the executable: the flags added to the shared command line and the image size they
// have to give.
struct ShotCase {
    const char* name;
    std::vector<std::string> arguments;
    int width, height;  // expected size; the default sizes fit 90% of the 1280x1024 virtual screen
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ShotCase& shot, std::ostream* out) {
    *out << shot.name;
}

class WindowScreenshotTest : public ::testing::TestWithParam<ShotCase> {};

// Ratios rather than exact colours, so lighting may brighten or darken the surface; a black pixel
// fails, since the comparison is strict.
bool RedDominant(const Norix::Color& c) {
    return c.r > 2.0f * c.g && c.r > 2.0f * c.b;
}
bool GreenDominant(const Norix::Color& c) {
    return c.g > 1.3f * c.r && c.g > 1.3f * c.b;
}

TEST_P(WindowScreenshotTest, ShowsTheShowcaseAtTheAskedSize) {
    // A machine without the virtual server skips, but one that has it and lacks xauth fails below,
    // as that is an incomplete installation.
    if (!ChildProcess::Available("xvfb-run") || !ChildProcess::Available("Xvfb"))
        GTEST_SKIP()
            << "no X server can be started here: xvfb-run and Xvfb are not installed (tools/deps.sh)";
    ASSERT_TRUE(ChildProcess::Available("xauth")) << "xvfb-run needs xauth; tools/deps.sh installs it";

    // The case name and process id keep test processes running at the same time from overwriting
    // each other's image.
    const auto shot = std::filesystem::temp_directory_path() / ("norix-shot-" + std::string(GetParam().name) +
                                                                "-" + std::to_string(::getpid()) + ".png");
    // -a lets xvfb-run pick a free display number. The screen size given here is what the default
    // window sizes in the cases are worked out from.
    std::vector<std::string> command = {"xvfb-run",
                                        "-a",
                                        "-s",
                                        "-screen 0 1280x1024x24 -nolisten tcp",
                                        "env",
                                        "SDL_VIDEODRIVER=x11",
                                        TRACTOR_EXECUTABLE,
                                        "--scene",
                                        "showcase",
                                        "--screenshot",
                                        shot.string(),
                                        "--frames",
                                        "4"};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const auto result = ChildProcess::Run(command);
    ASSERT_TRUE(result.started);
    // Looked for before the exit code, so that a server that cannot start skips the test instead
    // of failing it.
    if (result.output.find("Xvfb failed to start") != std::string::npos)
        GTEST_SKIP() << "no X server can be started here: " << result.output;
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Screenshot of frame 4 written to " + shot.string()), std::string::npos)
        << result.output;

    Norix::Texture image;
    std::string error;
    ASSERT_TRUE(Norix::PngCodec::ReadFile(shot.string(), image, &error)) << error;
    std::filesystem::remove(shot);
    EXPECT_EQ(image.Width(), GetParam().width);
    EXPECT_EQ(image.Height(), GetParam().height);
    const int w = image.Width(), h = image.Height();
    EXPECT_TRUE(RedDominant(image.GetPixel(w / 2, h / 2))) << "the red box at the centre of the view";
    // Rows count from the top, so h - 4 lies just above the bottom edge.
    EXPECT_TRUE(GreenDominant(image.GetPixel(w / 2, h - 4))) << "the ground at the bottom";
}

// Portrait is limited by the screen's height: 1024 * 0.9 = 921.6 gives 921, and 921.6 * 720 / 1280
// = 518.4 gives 518. Landscape is limited by its width: 1280 * 0.9 = 1152, and 1152 * 9 / 16 =
// 648.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowScreenshotTest,
                         ::testing::Values(ShotCase{"Exact", {"--size", "360x640"}, 360, 640},
                                           ShotCase{"Portrait", {}, 518, 921},
                                           ShotCase{"Landscape", {"--landscape"}, 1152, 648}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
