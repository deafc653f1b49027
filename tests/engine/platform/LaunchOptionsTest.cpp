// The game's command line: what each option sets, and malformed values refused with a message.
#include <gtest/gtest.h>

#include "engine/platform/LaunchOptions.h"

namespace {

using Norix::LaunchOptions;

TEST(LaunchOptions, ReadsEveryOption) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse(
        {"--screenshot", "shots/level.png", "--frames", "12", "--size", "360x640", "--landscape",
         "--bench-frames", "300", "--scene", "showcase", "--headless", "--msaa", "0", "--quality", "low"},
        options, error))
        << error;
    EXPECT_EQ(options.screenshotPath, "shots/level.png");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.width, 360);
    EXPECT_EQ(options.height, 640);
    EXPECT_TRUE(options.landscape);
    EXPECT_EQ(options.benchFrames, 300);
    EXPECT_EQ(options.scene, "showcase");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.multisamples, 0);
    EXPECT_EQ(options.quality, Norix::QualityLevel::Low);
    EXPECT_FALSE(options.help);

    LaunchOptions defaults;
    ASSERT_TRUE(LaunchOptions::Parse(std::vector<std::string>{}, defaults, error));
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.frames, 0);
    EXPECT_EQ(defaults.width, 0);
    EXPECT_TRUE(defaults.screenshotPath.empty());
    EXPECT_EQ(defaults.multisamples, -1);  // as the quality says
    EXPECT_FALSE(defaults.quality.has_value());
}

TEST(LaunchOptions, RefusesMalformedValues) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames wants a whole number of frames above 0, not \"0\""},
        {{"--frames", "-3"}, "--frames wants a whole number of frames above 0, not \"-3\""},
        {{"--bench-frames", "12abc"}, "--bench-frames wants a whole number of frames above 0, not \"12abc\""},
        {{"--frames", "99999999999"}, "--frames wants a whole number of frames above 0, not \"99999999999\""},
        {{"--size", "360"}, "--size wants WIDTHxHEIGHT in pixels (1 to 16384), not \"360\""},
        {{"--size", "0x640"}, "--size wants WIDTHxHEIGHT in pixels (1 to 16384), not \"0x640\""},
        {{"--size", "360x640x2"}, "--size wants WIDTHxHEIGHT in pixels (1 to 16384), not \"360x640x2\""},
        {{"--size", "99999x10"}, "--size wants WIDTHxHEIGHT in pixels (1 to 16384), not \"99999x10\""},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--msaa", "32"}, "--msaa wants 0 to 16 samples, not \"32\""},
        {{"--quality", "ultra"}, "--quality wants low, medium or high, not \"ultra\""},
        {{"--quality"}, "--quality needs a value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(c.arguments, options, error)) << c.arguments[0];
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
