// The game executable from its command line to its exit status: the options checked against the mode the
// run takes, the data folder and the random seed of the run, then the window or, with --headless or without a
// display, the windowless run (the autoplay by default).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "engine/render/RenderQuality.h"

namespace Tractor {

class GameLauncher {
public:
    // Exit status of options that cannot apply.
    static constexpr int kRefused = 2;

    // `arguments` without the program's name.
    explicit GameLauncher(std::vector<std::string> arguments) : arguments(std::move(arguments)) {}

    int Run();

private:
    // Prints the refusal's one line; kRefused.
    static int Refuse(std::string_view refusal);
    // The run in a window; nothing when no window can be opened, with `reason` saying why.
    std::optional<int> RunWindow(std::string& reason);
    // The render quality the window opens at, with the choice kept in the folder the windowed run will use
    // (none in a fresh one). Reads that folder without making it, so a window that cannot open leaves no
    // trace.
    Norix::RenderQuality WindowQuality() const;
    // The run without a window; `noWindow` says why there is none, `notice` is printed once the options pass.
    int RunHeadless(std::string_view noWindow, const std::string& notice);
    // Sets up the run's data folder (a fresh one, printed, when the run is no person's) and, with
    // --new-game, moves the progress files aside. False after a message when it cannot.
    bool PrepareFiles(bool windowed);
    // Prints the seed of the run's random numbers; `seed`.
    static std::uint64_t AnnounceSeed(std::uint64_t seed);

    std::vector<std::string> arguments;
    CommandLine line;
};

}  // namespace Tractor
