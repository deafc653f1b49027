// The window's render quality from the command line and the player's kept choice: --quality wins over the
// kept choice, --msaa over the level's antialiasing, and the window opens with the antialiasing chosen.
#include <gtest/gtest.h>

#include "engine/platform/sdl/DesktopLauncher.h"

namespace {

using Norix::DesktopLauncher;
using Norix::LaunchOptions;
using Norix::QualityLevel;
using Norix::ShadowMethod;

TEST(DesktopLauncher, TheQualityComesFromTheOptionsElseTheKeptChoice) {
    const struct {
        std::vector<std::string> arguments;
        QualityLevel kept;
        QualityLevel level;
        int multisamples;
        ShadowMethod shadows;
    } cases[] = {
        {{}, QualityLevel::High, QualityLevel::High, 4, ShadowMethod::Map},
        {{}, QualityLevel::Low, QualityLevel::Low, 0, ShadowMethod::Projected},
        {{"--quality", "medium"}, QualityLevel::Low, QualityLevel::Medium, 2, ShadowMethod::Map},
        {{"--msaa", "8"}, QualityLevel::Low, QualityLevel::Low, 8, ShadowMethod::Projected},
        {{"--quality", "high", "--msaa", "0"}, QualityLevel::Low, QualityLevel::High, 0, ShadowMethod::Map},
    };
    for (const auto& c : cases) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(LaunchOptions::Parse(c.arguments, options, error)) << error;
        const Norix::RenderQuality quality = DesktopLauncher::QualityFor(options, c.kept);
        const std::string what = c.arguments.empty() ? "no options" : c.arguments.front();
        EXPECT_EQ(quality.level, c.level) << what;
        EXPECT_EQ(quality.multisamples, c.multisamples) << what;
        EXPECT_EQ(quality.shadowMethod, c.shadows) << what;
        EXPECT_EQ(DesktopLauncher::WindowOptionsFor(options, quality).multisamples, c.multisamples) << what;
    }
}

}  // namespace
