// The front end's command-line options: window or headless, screenshots, benchmarks, window size, render
// quality and scene.
// The application adds options of its own and writes the help text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/OptionReader.h"
#include "engine/render/RenderQuality.h"

namespace Norix {

struct LaunchOptions {
    bool help = false;                    // --help, -h
    bool headless = false;                // --headless: never open a window
    std::string screenshotPath;           // --screenshot FILE: write the last frame as a PNG and exit
    int frames = 0;                       // --frames N: run N frames then exit (0: until closed)
    int width = 0, height = 0;            // --size WxH: the window's size (0: fit the desktop)
    bool landscape = false;               // --landscape: a wide window
    int benchFrames = 0;                  // --bench-frames N: time N frames and print the figures
    std::optional<QualityLevel> quality;  // --quality low|medium|high (none: the player's preference)
    int multisamples = -1;  // --msaa N: antialiasing samples per pixel (0: off; -1: as the quality says)
    std::string scene;      // --scene NAME|INDEX: what to show (a name the application knows, or an index)
    std::string firstWindowOption;  // the first option given that only a window can serve; empty when none

    // Takes the reader's current option when it is one of these (with its value).
    static OptionResult Read(OptionReader& reader, LaunchOptions& options, std::string& error);
    // Reads `arguments` (without the program name). False, with `error` set, on an unknown option or a
    // malformed value; `options` then holds what was read before it.
    static bool Parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& error);

    // The render quality asked for: --quality, else `kept` (the player's choice, or the default); --msaa
    // overrides its antialiasing.
    RenderQuality Quality(QualityLevel kept) const;
    // Why the options cannot run together ("--screenshot and --bench-frames ..."); empty when they can.
    std::string Conflict() const;
    // The refusal of the first window-only option for a run without a window, `reason` saying why there is
    // none ("--headless runs without one"); empty when no such option was given.
    std::string RefusalWithoutWindow(std::string_view reason) const;
};

}  // namespace Norix
