// The front end's command line: what each option sets, the render quality it asks for, malformed values and
// values that are really options refused with a message, and the options that cannot run together or without
// a window.
#include <gtest/gtest.h>

#include "engine/platform/LaunchOptions.h"

namespace {

using Norix::LaunchOptions;

// Hands argument lists to LaunchOptions::Parse and compares the filled object, or the error text,
// with literals. Three of the four tests are tables run by one loop, with a fresh LaunchOptions
// for each row so that no row sees values left by another. Parse has to come first: Quality,
// Conflict and RefusalWithoutWindow then answer from what it stored. Malformed text fails in Parse
// itself, while well-formed options that clash still parse and are told apart only by Conflict.
TEST(LaunchOptions, ReadsEveryOption) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(
        LaunchOptions::Parse({"--screenshot", "shots/level.png", "--frames", "12", "--size", "360x640",
                              "--scene", "showcase", "--headless", "--msaa", "0", "--quality", "low", "-h"},
                             options, error))
        << error;
    EXPECT_EQ(options.screenshotPath, "shots/level.png");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.width, 360);
    EXPECT_EQ(options.height, 640);
    EXPECT_EQ(options.scene, "showcase");
    EXPECT_TRUE(options.headless);
    // 0 is a real choice, no multisampling, and must stay distinct from the -1 that stands for an
    // option not given.
    EXPECT_EQ(options.multisamples, 0);
    EXPECT_EQ(options.quality, Norix::QualityLevel::Low);
    EXPECT_TRUE(options.help);
    // Several of these options need a window; the name kept is the first one in argument order,
    // which the refusal message later quotes.
    EXPECT_EQ(options.firstWindowOption, "--screenshot");

    // A second, untouched object shows what options that were not given leave behind: 0 for the
    // counts and sizes, -1 for the samples and no quality at all.
    LaunchOptions defaults;
    ASSERT_TRUE(LaunchOptions::Parse(std::vector<std::string>{"--landscape", "--bench-frames", "300"},
                                     defaults, error));
    EXPECT_TRUE(defaults.landscape);
    EXPECT_EQ(defaults.benchFrames, 300);
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.frames, 0);
    EXPECT_EQ(defaults.width, 0);
    EXPECT_TRUE(defaults.screenshotPath.empty());
    EXPECT_EQ(defaults.multisamples, -1);  // as the quality says
    EXPECT_FALSE(defaults.quality.has_value());
}

// --quality wins over the player's kept choice, --msaa over the level's antialiasing.
TEST(LaunchOptions, TheQualityComesFromTheOptionsElseTheKeptChoice) {
    using Norix::QualityLevel;
    using Norix::ShadowMethod;
    // The kept column goes into Quality and the last three are what must come out. With --msaa 8
    // over a kept Low, the level stays Low with its projected shadows, and only the sample count
    // changes, from 0 to 8.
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
        const Norix::RenderQuality quality = options.Quality(c.kept);
        // front() on an empty vector is undefined, so the rows without arguments get a label of
        // their own.
        const std::string what = c.arguments.empty() ? "no options" : c.arguments.front();
        EXPECT_EQ(quality.level, c.level) << what;
        EXPECT_EQ(quality.multisamples, c.multisamples) << what;
        EXPECT_EQ(quality.shadowMethod, c.shadows) << what;
    }
}

TEST(LaunchOptions, RefusesMalformedValues) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The rows sit on the edges of the parser. "12abc" starts with a valid number, so trailing
    // text has to be noticed; 99999999999 does not fit a 32-bit int; "0x640" is read as width 0
    // and height 640, not as hexadecimal. A leading dash alone does not make an option: "-3" is
    // reported as a bad number, but "-h" as an option standing where a value belongs.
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
        {{"--screenshot", "--frames", "3"}, "--screenshot needs a value, not the option \"--frames\""},
        {{"--scene", "-h"}, "--scene needs a value, not the option \"-h\""},
        {{"--msaa", "32"}, "--msaa wants 0 to 16 samples, not \"32\""},
        {{"--quality", "ultra"}, "--quality wants low, medium or high, not \"ultra\""},
        {{"--quality", "High"}, "--quality wants low, medium or high, not \"High\""},
        {{"--quality"}, "--quality needs a value"},
        {{"--quality", "--headless"}, "--quality needs a value, not the option \"--headless\""},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        std::string error;
        // Indexing the first argument is fine because every row here has at least one.
        EXPECT_FALSE(LaunchOptions::Parse(c.arguments, options, error)) << c.arguments[0];
        // The whole message is compared, so a change of wording in the parser has to be repeated
        // in this table.
        EXPECT_EQ(error, c.error);
    }
}

TEST(LaunchOptions, NamesWhatCannotRunTogetherOrWithoutAWindow) {
    struct Case {
        std::vector<std::string> arguments;
        std::string conflict;
        std::string withoutWindow;
    };
    // An empty string means no objection. The two answers are independent: --bench-frames with
    // --frames has both a conflict and a window refusal, while --frames alone has neither, as it
    // can run headless. When several options need a window the refusal names the first one given,
    // so --quality low --msaa 4 speaks of --quality.
    const Case cases[] = {
        {{"--frames", "5"}, "", ""},
        {{"--screenshot", "a.png", "--frames", "5"}, "", "--screenshot needs a window, and none is here"},
        {{"--screenshot", "a.png", "--bench-frames", "5"},
         "--screenshot and --bench-frames cannot run together: choose one",
         "--screenshot needs a window, and none is here"},
        {{"--bench-frames", "5", "--frames", "5"},
         "--bench-frames counts its own frames: leave out --frames",
         "--bench-frames needs a window, and none is here"},
        {{"--size", "360x640", "--landscape"},
         "--landscape turns the default size, and --size gives an exact one: choose one",
         "--size needs a window, and none is here"},
        {{"--msaa", "0"}, "", "--msaa needs a window, and none is here"},
        {{"--quality", "low", "--msaa", "4"}, "", "--quality needs a window, and none is here"},
        {{"--scene", "showcase"}, "", "--scene needs a window, and none is here"},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(LaunchOptions::Parse(c.arguments, options, error)) << error;
        EXPECT_EQ(options.Conflict(), c.conflict) << c.arguments[0];
        // The text passed in is the reason, and it ends up after the comma in the refusal.
        EXPECT_EQ(options.RefusalWithoutWindow("none is here"), c.withoutWindow) << c.arguments[0];
    }
}

}  // namespace
