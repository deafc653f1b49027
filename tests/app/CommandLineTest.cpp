// The game's command line: what each option sets, what is refused as malformed or as not applying in the
// run's mode, and a help text that names every option.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace AppTest {
namespace {

using Tractor::CommandLine;

// Feeds argument lists to the parser and compares the resulting fields or the exact message.
// Checking has two layers: Parse rejects what is malformed in itself, while Refusal, RefusalInMode
// and RefusalInBrowser judge a line that has already parsed and return an empty string when they
// have no objection. This helper serves the tests whose arguments must parse; on a failure it
// records the parser's error and still returns the line. Most tests are tables, so a new rule
// usually means a new row.
CommandLine Parsed(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::string error;
    EXPECT_TRUE(CommandLine::Parse(arguments, line, error)) << error;
    return line;
}

TEST(CommandLine, ReadsTheGamesOptionsAndTheFrontEnds) {
    const CommandLine line =
        Parsed({"--headless", "--autoplay", "--levels", "3", "--frames", "90", "--data-dir", "/tmp/saves",
                "--pause-at", "40", "--pause-at", "41", "--seed", "18446744073709551615", "--new-game",
                "--verbose", "--no-upgrades"});
    EXPECT_TRUE(line.window.headless);
    EXPECT_EQ(line.window.frames, 90);
    EXPECT_TRUE(line.run.autoplay);
    EXPECT_EQ(line.run.levels, 3);
    EXPECT_EQ(line.run.dataDir, "/tmp/saves");
    // A repeated option adds to the list in the order given instead of replacing the earlier
    // value.
    EXPECT_EQ(line.run.pauseAt, (std::vector<int>{40, 41}));
    ASSERT_TRUE(line.seed.has_value());
    // The largest 64-bit unsigned value; a parser going through a signed integer or a double would
    // not return it exactly.
    EXPECT_EQ(*line.seed, 18446744073709551615ull);
    EXPECT_TRUE(line.newGame);
    EXPECT_TRUE(line.verbose);
    EXPECT_TRUE(line.run.noUpgrades);
    // Parsed on its own line, since a moment is not part of the long command above.
    EXPECT_EQ(Parsed({"--moment", "selling"}).moment, Tractor::MomentWatch::Moment::Selling);

    // An empty command line shows the defaults. Seed and moment are optional values, so "not
    // given" stays distinct from a given 0 or first moment.
    const CommandLine defaults = Parsed({});
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_FALSE(defaults.run.autoplay);
    EXPECT_TRUE(defaults.run.pauseAt.empty());
    EXPECT_FALSE(defaults.moment.has_value());
}

TEST(CommandLine, RefusesMalformedValuesAndValuesThatAreOptions) {
    // The rows cover a missing value, an empty one, one out of range and one with trailing
    // characters: "2x" is refused whole, not read as 2. An option in the value's place is reported
    // and not swallowed, as in "--frames --levels 2". "-1" is still treated as a value and gets
    // the seed's range message, and the last seed row is one above the 64-bit maximum.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--levels"}, "--levels needs a value"},
        {{"--levels", "0"}, "--levels wants a whole number of levels above 0, not \"0\""},
        {{"--levels", "2x"}, "--levels wants a whole number of levels above 0, not \"2x\""},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir", "--autoplay"}, "--data-dir needs a value, not the option \"--autoplay\""},
        {{"--pause-at", "0"}, "--pause-at wants a frame number above 0, not \"0\""},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--seed", "18446744073709551616"},
         "--seed wants a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        {{"--frames", "--levels", "2"}, "--frames needs a value, not the option \"--levels\""},
        {{"--autoplay", "--fast"}, "unknown option \"--fast\""},
        {{"--moment", "sunset"},
         "--moment wants one of start, felling, full, selling, explosion, complete, not \"sunset\""},
    };
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.arguments, line, error)) << c.arguments[0];
        // The text is compared in full, so rewording a message in the parser means changing its
        // row here.
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, RefusesWhatCannotApplyInTheRunsMode) {
    // Some arguments appear twice with the mode flipped, to show that the mode alone decides:
    // "--quality medium" passes in a window and is refused without one. "--new-game" is refused
    // without a window unless a data folder is given, and in a window when the bot plays.
    const struct {
        std::vector<std::string> arguments;
        bool windowed;
        // Empty when the run is allowed.
        std::string refusal;
    } cases[] = {
        {{"--headless", "--screenshot", "a.png"},
         false,
         "--screenshot needs a window, and no display is here"},
        {{"--headless", "--bench-frames", "9"},
         false,
         "--bench-frames needs a window, and no display is here"},
        {{"--scene", "showcase"}, false, "--scene needs a window, and no display is here"},
        {{"--size", "360x640"}, false, "--size needs a window, and no display is here"},
        {{"--quality", "medium"}, false, "--quality needs a window, and no display is here"},
        {{"--quality", "medium"}, true, ""},
        {{"--pause-at", "5"},
         true,
         "--pause-at is for the run without a window (the window pauses with Esc): add --headless"},
        {{"--pause-at", "5"}, false, ""},
        {{"--new-game"},
         false,
         "--new-game starts a player's progress over, and this run keeps its files in a fresh folder anyway: "
         "give --data-dir to start over there"},
        {{"--new-game", "--autoplay"},
         true,
         "--new-game starts a player's progress over, and this run keeps its files in a fresh folder anyway: "
         "give --data-dir to start over there"},
        {{"--new-game"}, true, ""},
        {{"--new-game", "--data-dir", "/tmp/x"}, false, ""},
        {{"--autoplay", "--levels", "2"}, false, ""},
    };
    for (const auto& c : cases) {
        // These lines must parse without error; the objection comes only from the mode.
        const CommandLine line = Parsed(c.arguments);
        // The second argument is the caller's reason for having no window, and it is quoted word
        // for word at the end of the "needs a window" refusals.
        EXPECT_EQ(line.RefusalInMode(c.windowed, "no display is here"), c.refusal)
            << c.arguments[0] << (c.windowed ? " in the window" : " without one");
    }
}

TEST(CommandLine, RefusesWhatCannotApplyInAnyMode) {
    // Conflicts that show from the line alone, without knowing the mode: an option lacking the one
    // it depends on, or two that exclude each other. Here "--headless" itself is the reason a
    // screenshot is refused, so the text differs from the one RefusalInMode gives for the same
    // arguments.
    const struct {
        std::vector<std::string> arguments;
        std::string refusal;
    } cases[] = {
        {{"--levels", "2"}, "--levels counts the levels the autoplay completes: add --autoplay"},
        {{"--no-upgrades"}, "--no-upgrades is what the autoplay leaves unbought: add --autoplay"},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs a window, and --headless runs without one"},
        {{"--headless", "--bench-frames", "5"},
         "--bench-frames needs a window, and --headless runs without one"},
        {{"--screenshot", "a.png", "--bench-frames", "5"},
         "--screenshot and --bench-frames cannot run together: choose one"},
        {{"--headless", "--autoplay", "--levels", "2", "--pause-at", "9"}, ""},
        {{"--screenshot", "a.png", "--frames", "30"}, ""},
        {{"--moment", "full"}, "--moment picks the moment of play a screenshot shows: add --screenshot FILE"},
        {{"--autoplay", "--moment", "explosion", "--screenshot", "a.png"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.arguments).Refusal(), c.refusal) << c.arguments[0];
}

TEST(CommandLine, RefusesWhatABrowsersPageCannotServe) {
    // "--size" and "--landscape" share one message. "--new-game" is refused here even with a data
    // folder, which would make it acceptable to RefusalInMode. The last row shows that a run
    // without a window keeps its options in the browser.
    const struct {
        std::vector<std::string> arguments;
        std::string refusal;
    } cases[] = {
        {{"--screenshot", "a.png"},
         "--screenshot is for the desktop's window: the browser takes screenshots of its own"},
        {{"--size", "360x640"},
         "the page takes the browser's size and shape, so --size and --landscape are for the desktop"},
        {{"--landscape"},
         "the page takes the browser's size and shape, so --size and --landscape are for the desktop"},
        {{"--new-game", "--data-dir", "/saves"},
         "--new-game is for the desktop: to start over in the browser, clear the site's data"},
        {{"--autoplay", "--bench-frames", "600", "--msaa", "0", "--scene", "showcase", "--frames", "9"}, ""},
        {{"--quality", "low"}, ""},
        {{"--headless", "--autoplay", "--levels", "1", "--pause-at", "5", "--seed", "7", "--data-dir", "/s"},
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.arguments).RefusalInBrowser(), c.refusal) << c.arguments[0];
}

TEST(CommandLine, TheRunWithoutAWindowStopsByDefaultAndRepeatsItsSeed) {
    // A run with no limit of its own gets one: 15 levels with the bot, 600 frames without it.
    // Giving either limit switches the default off, so "--autoplay --frames 90" has 0 levels and
    // 90 frames. The last row makes sure that an explicit seed of 0 is kept and not mistaken for a
    // missing one.
    const struct {
        std::vector<std::string> arguments;
        int levels;
        int frames;
        std::uint64_t seed;
    } cases[] = {
        {{"--headless", "--autoplay"}, 15, 0, Tractor::HeadlessOptions::kFixedSeed},
        {{"--headless"}, 0, 600, Tractor::HeadlessOptions::kFixedSeed},
        {{"--headless", "--autoplay", "--frames", "90"}, 0, 90, Tractor::HeadlessOptions::kFixedSeed},
        {{"--headless", "--autoplay", "--levels", "2", "--seed", "7"}, 2, 0, 7},
        {{"--headless", "--frames", "30", "--seed", "0"}, 0, 30, 0},
    };
    for (const auto& c : cases) {
        const CommandLine line = Parsed(c.arguments);
        // The defaults are filled into the returned options, so the checks read those and not the
        // parsed line.
        const Tractor::HeadlessOptions run = line.HeadlessRun();
        // Labelled with the last argument, because every row starts with the same one.
        EXPECT_EQ(run.levels, c.levels) << c.arguments.back();
        EXPECT_EQ(run.frames, c.frames) << c.arguments.back();
        EXPECT_EQ(run.seed, c.seed) << c.arguments.back();
        EXPECT_EQ(run.autoplay, line.run.autoplay);
    }
    // The window: the autoplay repeats, a person playing gets a fresh seed unless --seed says otherwise.
    EXPECT_EQ(Parsed({"--autoplay"}).Seed(true), Tractor::HeadlessOptions::kFixedSeed);
    // A given seed wins over the mode's own choice.
    EXPECT_EQ(Parsed({"--seed", "9"}).Seed(true), 9u);
    const CommandLine person = Parsed({});
    // Calls Seed twice on the same line: without the bot or a given seed, each call must draw a
    // new value.
    EXPECT_NE(person.Seed(true), person.Seed(true));
}

TEST(CommandLine, TheHelpNamesEveryOptionAndTheWindowsControls) {
    const std::string help = CommandLine::Help();
    // Each option is searched for with a line break and two spaces before it and a space after it.
    // It must therefore start its own help line: "--frames N" is not satisfied by the line for
    // "--bench-frames N".
    for (const char* option : {"--new-game", "--data-dir DIR", "--seed N", "--verbose", "--autoplay",
                               "--levels N", "--no-upgrades", "--headless", "--frames N", "--pause-at N",
                               "--scene NAME|INDEX", "--size WxH", "--landscape", "--screenshot FILE",
                               "--bench-frames N", "--quality LEVEL", "--msaa N", "--help, -h"})
        EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    // Controls may stand anywhere in the text, so a plain search is enough.
    for (const char* control : {"WASD", "mouse drag", "Esc", "F3", "F11", "Ctrl-C"})
        EXPECT_NE(help.find(control), std::string::npos) << control;
}

}  // namespace
}  // namespace AppTest
