// The game executable's command line: window or headless, screenshots, benchmarks, window size, render quality
// and scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderQuality.h"

namespace Norix {

struct LaunchOptions {
    bool help = false;
    bool headless = false;       // --headless: never open a window
    std::string screenshotPath;  // --screenshot FILE: write the last frame as a PNG and exit
    int frames = 0;              // --frames N: run N frames then exit (0: until closed)
    int width = 0, height = 0;   // --size WxH: the window's size (0: fit the desktop)
    bool landscape = false;      // --landscape: a wide window
    int benchFrames = 0;         // --bench-frames N: time N frames and print the figures
    std::optional<QualityLevel> quality;  // --quality low|medium|high (none: the player's preference)
    int multisamples = -1;       // --msaa N: antialiasing samples per pixel (0: off; -1: as the quality says)
    std::string scene;           // --scene NAME|INDEX: what to show ("showcase", or a scene list index)

    // Reads `arguments` (without the program name). False, with `error` set, on an unknown option or a
    // malformed value; `options` then holds what was read before it.
    static bool Parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& error);
    static bool Parse(int argc, char** argv, LaunchOptions& options, std::string& error);
    // The options, one per line.
    static const char* Usage();
};

}  // namespace Norix
