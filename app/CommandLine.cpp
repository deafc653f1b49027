// The game's options are read first; whatever is not one of them goes to the front end's reader, and an
// option neither knows is refused.
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/core/Random.h"

namespace Tractor {

namespace {

// Upper bound for the counts read here, so that an accepted number fits the int it is stored in.
constexpr int kMaxCount = std::numeric_limits<int>::max();
// One pass through the level scenes, when the windowless autoplay is given no limit.
constexpr int kDefaultAutoplayLevels = 15;
// Frames of a windowless run without the autoplay and without a limit.
constexpr int kDefaultHeadlessFrames = 600;

bool ReadSeed(Norix::OptionReader& reader, std::optional<std::uint64_t>& seed, std::string& error) {
    std::string text;
    if (!reader.Value(text, error))
        return false;
    std::uint64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed. An empty text, "-1" or a number past 64 bits fails the conversion,
    // while "12x" converts to 12 and is caught because the conversion stopped before the end. The
    // seed is stored only after both pass.
    if (failure != std::errc() || end != text.data() + text.size()) {
        error = Norix::OptionReader::Refusal(reader.Option(), "a whole number from 0 to 18446744073709551615",
                                             text);
        return false;
    }
    seed = value;
    return true;
}

bool ReadDataDir(Norix::OptionReader& reader, std::string& folder, std::string& error) {
    if (!reader.Value(folder, error))
        return false;
    // An empty folder is refused because an empty dataDir means elsewhere that the option was not
    // given.
    if (folder.empty()) {
        error = "--data-dir needs a folder";
        return false;
    }
    return true;
}

bool ReadPauseAt(Norix::OptionReader& reader, std::vector<int>& frames, std::string& error) {
    int frame = 0;
    if (!reader.Count(1, kMaxCount, frame, "a frame number above 0", error))
        return false;
    // Each use of the option adds a frame: --pause-at 10 --pause-at 20 gives 10 and 20, in the
    // order typed.
    frames.push_back(frame);
    return true;
}

bool ReadMoment(Norix::OptionReader& reader, std::optional<MomentWatch::Moment>& moment, std::string& error) {
    std::string name;
    if (!reader.Value(name, error))
        return false;
    moment = MomentWatch::Parse(name);
    // An unrecognized name leaves the moment empty, and that emptiness is also the result
    // returned.
    if (!moment)
        error =
            Norix::OptionReader::Refusal(reader.Option(), std::string("one of ") + MomentWatch::kNames, name);
    return moment.has_value();
}

// Reads one option into the line. The plain switches take no value and leave read true; the others
// report whether their value was accepted. Unknown is returned without reading a value or setting
// an error, so that the front end's reader can try the same option.
Norix::OptionResult ReadGameOption(Norix::OptionReader& reader, CommandLine& line, std::string& error) {
    const std::string& option = reader.Option();
    bool read = true;
    if (option == "--autoplay") {
        line.run.autoplay = true;
    } else if (option == "--no-upgrades") {
        line.run.noUpgrades = true;
    } else if (option == "--new-game") {
        line.newGame = true;
    } else if (option == "--verbose") {
        line.verbose = true;
    } else if (option == "--levels") {
        // Zero is refused here because a stored 0 stands for "no limit given" in Refusal and
        // HeadlessRun.
        read = reader.Count(1, kMaxCount, line.run.levels, "a whole number of levels above 0", error);
    } else if (option == "--data-dir") {
        read = ReadDataDir(reader, line.run.dataDir, error);
    } else if (option == "--pause-at") {
        read = ReadPauseAt(reader, line.run.pauseAt, error);
    } else if (option == "--seed") {
        read = ReadSeed(reader, line.seed, error);
    } else if (option == "--moment") {
        read = ReadMoment(reader, line.moment, error);
    } else {
        return Norix::OptionResult::Unknown;
    }
    return read ? Norix::OptionResult::Taken : Norix::OptionResult::Refused;
}

bool DataFolderFromEnvironment() {
    const char* folder = std::getenv("NORIX_DATA_DIR");
    // A variable that is set but empty counts as not set.
    return folder && *folder;
}

}  // namespace

// Stops at the first option that is not taken. By then the line may hold the options before it, so
// it is of use only when this returns true. Whether options fit together is left to Refusal, since
// a later argument may supply what an earlier one needs: --levels 3 --autoplay is as good as the
// other order.
bool CommandLine::Parse(const std::vector<std::string>& arguments, CommandLine& line, std::string& error) {
    Norix::OptionReader reader(arguments);
    while (reader.Next()) {
        Norix::OptionResult result = ReadGameOption(reader, line, error);
        if (result == Norix::OptionResult::Unknown)
            result = Norix::LaunchOptions::Read(reader, line.window, error);
        if (result == Norix::OptionResult::Unknown)
            error = "unknown option \"" + reader.Option() + "\"";
        if (result != Norix::OptionResult::Taken)
            return false;
    }
    return true;
}

// Checks the combinations that can be judged before it is known whether a window opens, and
// returns the first objection or an empty string. Only --headless settles the mode in advance, so
// only then are the mode's own checks made here; otherwise they need a separate call to
// RefusalInMode.
std::string CommandLine::Refusal() const {
    if (std::string conflict = window.Conflict(); !conflict.empty())
        return conflict;
    if (run.levels > 0 && !run.autoplay)
        return "--levels counts the levels the autoplay completes: add --autoplay";
    if (run.noUpgrades && !run.autoplay)
        return "--no-upgrades is what the autoplay leaves unbought: add --autoplay";
    if (moment && window.screenshotPath.empty())
        return "--moment picks the moment of play a screenshot shows: add --screenshot FILE";
    if (window.headless)
        return RefusalInMode(false, "--headless runs without one");
    return {};
}

// The noWindow text is handed to the window options' refusal as the reason there is no window. The
// --new-game check below applies in both modes.
std::string CommandLine::RefusalInMode(bool windowed, std::string_view noWindow) const {
    if (!windowed) {
        if (std::string refusal = window.RefusalWithoutWindow(noWindow); !refusal.empty())
            return refusal;
    } else if (!run.pauseAt.empty()) {
        return "--pause-at is for the run without a window (the window pauses with Esc): add --headless";
    }
    // With NORIX_DATA_DIR unset, --new-game --headless is refused here, while adding --data-dir
    // DIR lets it through because that folder may hold earlier progress.
    if (newGame && UsesFreshDataFolder(windowed))
        return "--new-game starts a player's progress over, and this run keeps its files in a fresh folder "
               "anyway: give --data-dir to start over there";
    return {};
}

std::string CommandLine::RefusalInBrowser() const {
    if (!window.screenshotPath.empty())
        return "--screenshot is for the desktop's window: the browser takes screenshots of its own";
    // A width of 0 means that no size was given.
    if (window.width > 0 || window.landscape)
        return "the page takes the browser's size and shape, so --size and --landscape are for the desktop";
    if (newGame)
        return "--new-game is for the desktop: to start over in the browser, clear the site's data";
    return {};
}

bool CommandLine::UsesFreshDataFolder(bool windowed) const {
    // A person playing in a window never gets a fresh folder. The autoplay and windowless runs do,
    // unless the option or the environment names one. The parentheses matter: without them the
    // autoplay would count as fresh even with a folder given.
    return (run.autoplay || !windowed) && run.dataDir.empty() && !DataFolderFromEnvironment();
}

// A given seed wins in every mode, and 0 is a valid one because the optional tells it from none.
// Without it only a person's game in a window asks for entropy. Each call asks again, so a caller
// that prints the seed and also uses it should keep one result.
std::uint64_t CommandLine::Seed(bool windowed) const {
    if (seed)
        return *seed;
    return windowed && !run.autoplay ? Norix::Random::EntropySeed() : HeadlessOptions::kFixedSeed;
}

// Builds the settings of a windowless run from a copy of the run options, taking the frame limit
// from the window options and the seed from the windowless rule.
HeadlessOptions CommandLine::HeadlessRun() const {
    HeadlessOptions headless = run;
    headless.frames = window.frames;
    headless.seed = Seed(false);
    // The default applies only when neither limit is given, so --autoplay --frames 500 is bounded
    // by its frames alone. Together with the next default this leaves each windowless run with at
    // least one limit, without which it would have no set end.
    if (headless.autoplay && headless.levels == 0 && headless.frames == 0)
        headless.levels = kDefaultAutoplayLevels;
    // The default of 600 frames is ten seconds of game time at 60 frames per second.
    if (!headless.autoplay && headless.frames == 0)
        headless.frames = kDefaultHeadlessFrames;
    return headless;
}

std::string CommandLine::RefusalLine(std::string_view error) {
    // The view is copied into a string first because the standard + operator for strings has long
    // had no overload for a view. No line break is added at the end.
    return "tractor: " + std::string(error) + " (tractor --help lists the options)";
}

// The text is a raw literal, so its spaces and line breaks come out as typed, and a closing
// parenthesis directly followed by a double quote would end it early. The defaults of 15 levels
// and 600 frames are typed in by hand and have to be changed along with the constants at the top.
// The returned pointer refers to static storage and is not to be freed.
const char* CommandLine::Help() {
    return R"(Usage: tractor [options]
Plays Tractor: steer the tractor, fell trees, sell the trunks, upgrade, complete the levels. The game opens a
window when a display can be opened; without one the autoplay bot plays it on a manual clock.

Playing
  --new-game           start over from level 1; the progress files are moved aside (renamed, never deleted)
  --data-dir DIR       keep progress, analytics and the log "Debugger.txt" in DIR. By default a person
                       playing uses $XDG_DATA_HOME/Tolvane/Tractor (~/.local/share/Tolvane/Tractor); the
                       autoplay and runs without a window use a fresh temporary folder, printed at the start
  --seed N             seed of the random numbers, printed at the start so a run can be repeated (default:
                       drawn afresh for a person playing, 12345 for the autoplay and runs without a window)
  --verbose            informational messages on stderr too (they always go to "Debugger.txt")

Autoplay and runs without a window
  --autoplay           the autoplay bot plays, in the window too
  --levels N           stop after the autoplay has completed N levels (without a window: 15 by default)
  --no-upgrades        the autoplay never buys an upgrade (tools/balance.py compares the two)
  --headless           run without a window, at 60 frames per second of game time, as fast as the machine
                       allows
  --frames N           stop after N frames (without a window and without the autoplay: 600 by default)
  --pause-at N         without a window: pause the application after frame N and resume it a frame later
                       (the game saves on pause); may be given more than once

Window
  --scene NAME|INDEX   show "showcase" (a test scene), a scene of the scene list by index, or a scene
                       file under the data folder (samples/ui_gallery.json)
  --size WxH           window size in pixels (default: a phone's 720x1280 scaled to fit the desktop)
  --landscape          a wide window (1280x720) instead of a tall one
  --screenshot FILE    write the last frame to FILE as a PNG and exit (after --frames frames, 3 by default);
                       its frames each count 1/60 s of game time and run as fast as they can
  --moment NAME        the screenshot shows a moment of play instead: start, felling, full, selling,
                       explosion or complete (--frames then bounds the wait; with --autoplay, say)
  --bench-frames N     time N frames and print the median and 99th percentile of the frame times
  --quality LEVEL      low, medium or high: antialiasing and shadow detail (default: the saved choice,
                       else high)
  --msaa N             antialiasing samples per pixel, 0 for none (default: as the quality says)
  --help, -h           this text

Controls in the window
  arrow keys, WASD     drive (they steer the on-screen joystick)
  mouse drag           the on-screen joystick; a click presses buttons
  Esc, pause button    pause; Esc, a click or a tap resumes (losing the window's focus pauses too)
  F3                   show or hide the performance monitor (on a phone: hold three fingers for two seconds)
  F11                  fullscreen on and off
  closing, Ctrl-C      save and quit

Exit status: 0 when the run went well; 1 when it failed (an error was logged, a level got stuck); 2 for
options that cannot apply; 128+N after signal N (the game saves first).
)";
}

}  // namespace Tractor
