// The game executable run as a user runs it, without a display: options that cannot apply are refused in one
// line with status 2, runs that are no person's keep their files in a fresh folder, the log file stops at the
// first pause, a signal saves once and ends the run at once, and stderr carries warnings and errors only.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/app/AppFixture.h"
#include "tests/support/ChildProcess.h"

namespace AppTest {
namespace {

using NorixTest::ChildProcess;

// The executable with `arguments`, without a display and without the test's data folder.
std::vector<std::string> Command(const std::vector<std::string>& arguments) {
    // env reads its options up to the first word that is neither an option nor an option's value,
    // so every -u pair has to stand before the executable, and the game's own arguments can only
    // follow it. Dropping SDL_VIDEODRIVER and NORIX_DATA_DIR along with the two display variables
    // keeps the settings of the machine running the tests from changing which refusal or folder
    // the game reports.
    std::vector<std::string> command = {"env",
                                        "-u",
                                        "DISPLAY",
                                        "-u",
                                        "WAYLAND_DISPLAY",
                                        "-u",
                                        "SDL_VIDEODRIVER",
                                        "-u",
                                        "NORIX_DATA_DIR",
                                        TRACTOR_EXECUTABLE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" is
// found twice in "aaaa", not three times. `part` must not be empty, or the position would never
// advance and the loop would not end.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The text between `prefix` and the next `end` in `text`; empty when `prefix` is not there.
std::string After(const std::string& text, const std::string& prefix, char end) {
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + prefix.size();
    // If `end` does not occur again, find gives npos, and npos - from is still larger than what is
    // left, so substr returns everything up to the end of the text.
    return text.substr(from, text.find(end, from) - from);
}

// Starts with one empty line and adds another at each newline, so the result has one entry more
// than the text has newlines: "a\nb\n" gives "a", "b" and an empty last entry. The line count in
// the pause test relies on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up in the callers
// as a failed comparison of its contents.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ExecutableTest : public AppFixture {
protected:
    std::string Folder() const { return DataDir().string(); }
};

TEST_F(ExecutableTest, OptionsThatCannotApplyAreRefusedInOneLine) {
    // Each refusal is the middle of the expected line; the program's name in front and the hint at
    // --help behind are the same for every case and are added in the loop.
    const struct {
        std::vector<std::string> arguments;
        std::string refusal;
    } cases[] = {
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs a window, and --headless runs without one"},
        {{"--headless", "--bench-frames", "30"},
         "--bench-frames needs a window, and --headless runs without one"},
        {{"--screenshot", "a.png"}, "--screenshot needs a window, and there is no display for one"},
        {{"--scene", "99"}, "--scene needs a window, and there is no display for one"},
        {{"--headless", "--quality", "low"}, "--quality needs a window, and --headless runs without one"},
        {{"--quality", "ultra"}, "--quality wants low, medium or high, not \"ultra\""},
        {{"--levels", "2"}, "--levels counts the levels the autoplay completes: add --autoplay"},
        {{"--new-game"},
         "--new-game starts a player's progress over, and this run keeps its files in a fresh folder anyway: "
         "give --data-dir to start over there"},
        {{"--frames", "many"}, "--frames wants a whole number of frames above 0, not \"many\""},
        {{"--data-dir", "--autoplay"}, "--data-dir needs a value, not the option \"--autoplay\""},
        {{"--turbo"}, "unknown option \"--turbo\""},
    };
    for (const auto& c : cases) {
        const auto result = ChildProcess::Run(Command(c.arguments));
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 2) << c.arguments[0];
        // Comparing the whole output, not searching in it, is what proves the refusal is a single
        // line: a second message or a line logged before it would fail here.
        EXPECT_EQ(result.output, "tractor: " + c.refusal + " (tractor --help lists the options)\n");
    }
}

TEST_F(ExecutableTest, TheHelpIsOneTextOnStdout) {
    const auto result = ChildProcess::Run(Command({"--help"}));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.output.starts_with("Usage: tractor [options]\n")) << result.output;
    EXPECT_NE(result.output.find("Controls in the window"), std::string::npos);
}

TEST_F(ExecutableTest, ADemoWithoutADisplayNeverTouchesThePlayersFolder) {
    const std::filesystem::path home = DataDir() / "home";
    // Two env commands run one inside the other. The outer one sets XDG_DATA_HOME, and the inner
    // one from Command drops just the variables it names, so the game still sees this home and
    // would put a player's folder beneath it.
    std::vector<std::string> command = {"env", "XDG_DATA_HOME=" + home.string()};
    // Neither --headless nor --autoplay is given: the missing display alone must bring about the
    // windowless demo that the output announces below.
    const std::vector<std::string> game = Command({"--frames", "300"});
    command.insert(command.end(), game.begin(), game.end());
    const auto result = ChildProcess::Run(command);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(
        result.output.find(
            "No window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the autoplay plays without "
            "one.\n"),
        std::string::npos)
        << result.output;
    // The path is read up to the first space, so the check of the full line after it would fail
    // for a temporary folder with a space in its name.
    const std::string folder = After(result.output, "data folder ", ' ');
    EXPECT_NE(result.output.find("data folder " + folder +
                                 " (fresh for this run; --data-dir DIR keeps the files "
                                 "elsewhere)\n"),
              std::string::npos)
        << result.output;
    // This has to be an ASSERT, because remove_all below deletes whatever `folder` names. After
    // returns an empty string when the line is missing, and the test then ends here before
    // anything is deleted.
    ASSERT_TRUE(folder.starts_with("/")) << result.output;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "norixconfig.slsy"));
    EXPECT_FALSE(std::filesystem::exists(home / "Tolvane")) << "the player's folder stays untouched";
    // The run leaves its fresh folder in place when it ends, as the check for the save file above
    // needs, so the test removes it itself.
    std::filesystem::remove_all(folder);
}

TEST_F(ExecutableTest, TheSeedIsPrintedAndRepeatsARun) {
    // The first pair passes no --seed and expects the fixed default of a windowless run; the
    // second expects the given number back. Both have the same type, which the braced list needs
    // to be looped over.
    for (const auto& [arguments, seed] : {std::pair{std::vector<std::string>{}, "12345"},
                                          std::pair{std::vector<std::string>{"--seed", "77"}, "77"}}) {
        std::vector<std::string> all = {"--headless", "--frames", "5", "--data-dir", Folder()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const auto result = ChildProcess::Run(Command(all));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(
            result.output.find("seed " + std::string(seed) + " (--seed " + seed + " repeats this run)\n"),
            std::string::npos)
            << result.output;
    }
}

TEST_F(ExecutableTest, StderrCarriesInformationOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        std::vector<std::string> arguments = {"--headless", "--autoplay", "--levels",
                                              "1",          "--data-dir", Folder()};
        if (verbose)
            arguments.push_back("--verbose");
        const auto result = ChildProcess::Run(Command(arguments));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // Comparing with `verbose` checks both directions in one line: the message must be absent
        // in the quiet run and present in the verbose one.
        EXPECT_EQ(result.output.find("[Log] Reset saves completed.") != std::string::npos, verbose)
            << result.output;
        EXPECT_NE(ReadFile(DataDir() / "Debugger.txt").find("Reset saves completed."), std::string::npos)
            << "the log file hears it either way";
    }
}

TEST_F(ExecutableTest, PausingStopsTheLogFileAndSavesTheLevel) {
    const auto first =
        ChildProcess::Run(Command({"--headless", "--autoplay", "--levels", "1", "--data-dir", Folder()}));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Kept so that the second run's part can be cut out of the shared log file further down.
    const std::string firstFile = ReadFile(DataDir() / "Debugger.txt");
    ASSERT_TRUE(firstFile.starts_with("\nTractorTolvane manual ")) << firstFile;

    // The second run plays level 2 and is paused while at it.
    const auto second = ChildProcess::Run(Command({"--headless", "--autoplay", "--levels", "1", "--pause-at",
                                                   "600", "--data-dir", Folder(), "--verbose"}));
    // The counts below read the [Log] lines that --verbose puts into the output. The log file
    // could not serve for them, since it stops at the pause while the game goes on to finish the
    // level.
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The pause's save, then the level's end when its completion begins and again when it has finished (the
    // quit comes while the next level loads and saves nothing more).
    EXPECT_EQ(Occurrences(second.output, "[Log] SaveLevel completed."), 1u) << second.output;
    EXPECT_EQ(Occurrences(second.output, "[Log] Reset saves completed."), 2u) << second.output;
    const std::string file = ReadFile(DataDir() / "Debugger.txt");
    // The old text must survive whole, moved back by one newline at the very front of the file.
    // That newline is the 1 added to firstFile.size() where the second run's part is cut out.
    ASSERT_TRUE(file.starts_with("\n" + firstFile)) << file;
    // The second run's part: its header and the one message that came before the pause, nothing after it.
    const std::vector<std::string> lines = Lines(file.substr(firstFile.size() + 1));
    // The exact count shows that nothing was written after the pause, and as an ASSERT it also
    // guards the indexed lines below. Eight entries mean seven newlines in this part.
    ASSERT_EQ(lines.size(), 8u) << file.substr(firstFile.size() + 1);
    EXPECT_TRUE(lines[1].starts_with("TractorTolvane manual ") && lines[1].ends_with("v")) << lines[1];
    EXPECT_NE(lines[2].find(" Norix "), std::string::npos) << lines[2];
    // The time differs from run to run, so just its width is compared: 19 characters of date and
    // time and 4 for " Log" make 23. An hour or day without its leading zero would fail.
    EXPECT_EQ(lines[4].size(), std::string("12/17/2026 17:57:25 Log").size()) << lines[4];
    EXPECT_TRUE(lines[4].ends_with(" Log")) << lines[4];
    EXPECT_EQ(lines[5], "Resource to send is zero.");
}

TEST_F(ExecutableTest, ANewGameMovesTheOldProgressAside) {
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before the game starts.
    std::ofstream(DataDir() / "norixconfig.slsy") << "old progress";
    const auto result =
        ChildProcess::Run(Command({"--headless", "--frames", "5", "--new-game", "--data-dir", Folder()}));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Read up to the end of the line, not to a space, so a path with spaces comes out whole.
    const std::string moved = After(result.output, "new game: the old progress is kept as ", '\n');
    ASSERT_FALSE(moved.empty()) << result.output;
    EXPECT_EQ(ReadFile(moved), "old progress");
}

TEST_F(ExecutableTest, ASignalSavesOnceAndEndsTheRunAtOnce) {
    // The frame count is far more than a run gets through before the signal arrives, yet still
    // fits a 32-bit int, so it is the signal and not the frame limit that ends the run.
    for (const int signal : {SIGTERM, SIGINT}) {
        // Without the bot the first level runs until the signal comes; a third of a second builds it, and the
        // sanitizer build (unoptimised, beside other tests) needs several times that.
        const auto result = ChildProcess::RunUntil(
            Command({"--headless", "--frames", "2000000000", "--data-dir", Folder(), "--verbose"}), "seed ",
            signal, 1.5);
        // The shell's convention for a run ended by a signal, here returned by the game itself:
        // 143 for SIGTERM (15) and 130 for SIGINT (2).
        EXPECT_EQ(result.exitCode, 128 + signal) << result.output;
        EXPECT_LT(result.secondsToExit, 1.0);
        EXPECT_EQ(Occurrences(result.output, "[Log] SaveLevel completed."), 1u) << result.output;
    }
}

}  // namespace
}  // namespace AppTest
