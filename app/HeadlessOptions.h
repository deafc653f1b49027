// The game executable's options for the windowless run and the autoplay, taken out of the command line
// before the window options are read.
#pragma once

#include <string>
#include <vector>

namespace Tractor {

struct HeadlessOptions {
    bool autoplay = false;  // --autoplay: the bot plays
    int levels = 0;         // --levels N: stop after N completed levels (0: no limit)
    int frames = 0;         // --frames N: stop after N frames (0: no limit); read by the window options
    std::string dataDir;    // --data-dir DIR: the persistent data folder (saves, analytics, log)
    float frameTime = 1.0f / 60.0f;  // seconds of every frame on the manual clock
    bool printLevels = true;         // one line per completed level and a summary on stdout

    // Removes --autoplay, --levels N and --data-dir DIR from `arguments`, filling `options`; the rest is left
    // for the window options. False with `error` set on a missing or malformed value.
    static bool Extract(std::vector<std::string>& arguments, HeadlessOptions& options, std::string& error);
    // The options above, one per line, for the usage text.
    static const char* Usage();
};

}  // namespace Tractor
