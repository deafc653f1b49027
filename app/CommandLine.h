// The game executable's command line: the front end's options (Norix::LaunchOptions) and the game's own, the
// refusal of what cannot apply in the mode the run takes, and the help text. A refusal is one line on stderr
// and exit status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessOptions.h"
#include "app/MomentWatch.h"
#include "engine/platform/LaunchOptions.h"

namespace Tractor {

struct CommandLine {
    Norix::LaunchOptions window;        // --headless, --frames, --scene, and what only a window can serve
    HeadlessOptions run;                // --autoplay, --no-upgrades, --levels N, --data-dir DIR, --pause-at N
    std::optional<std::uint64_t> seed;  // --seed N
    bool newGame = false;               // --new-game
    bool verbose = false;               // --verbose
    std::optional<MomentWatch::Moment> moment;  // --moment NAME: when the screenshot is taken

    // Reads `arguments` (without the program's name). False, with `error` set, on an unknown option, a
    // missing or malformed value, or a value that looks like an option.
    static bool Parse(const std::vector<std::string>& arguments, CommandLine& line, std::string& error);

    // What cannot apply whatever the mode (options that exclude each other, --levels or --no-upgrades without
    // the autoplay);
    // empty when nothing.
    std::string Refusal() const;
    // What cannot apply in a run with a window (`windowed`) or without one, `noWindow` saying why there is
    // none ("--headless runs without one"); empty when nothing.
    std::string RefusalInMode(bool windowed, std::string_view noWindow) const;
    // What a browser's page cannot serve: a screenshot, a window's size or shape (the page takes the
    // browser's), starting over (the page's storage keeps no renamed files); empty when nothing.
    std::string RefusalInBrowser() const;
    // Whether the run keeps its files in a fresh temporary folder: not a person playing in the window, and
    // no folder chosen with --data-dir or NORIX_DATA_DIR.
    bool UsesFreshDataFolder(bool windowed) const;
    // The seed of the run's random numbers: --seed, else a fresh one for a person playing in the window, else
    // HeadlessOptions::kFixedSeed.
    std::uint64_t Seed(bool windowed) const;
    // What the run without a window does: the game's options with --frames and the seed, and without a
    // limit one pass through the level scenes for the autoplay, 600 frames for the game alone.
    HeadlessOptions HeadlessRun() const;

    // The whole help text: the options and the window's controls.
    static const char* Help();
    // `error` as the one line the executable prints, with where to look for the options.
    static std::string RefusalLine(std::string_view error);
};

}  // namespace Tractor
