// The options of a windowless autoplay run from an empty data folder, as the benchmarks that play the game
// start every iteration.
#pragma once

#include <filesystem>

#include "app/HeadlessOptions.h"

namespace NorixBench {

// Empties `dataDir` and returns the options of an autoplay run of `levels` levels in it, quiet per level.
inline Tractor::HeadlessOptions FreshAutoplay(const std::filesystem::path& dataDir, int levels) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Tractor::HeadlessOptions options;
    options.autoplay = true;
    options.levels = levels;
    options.dataDir = dataDir.string();
    options.printLevels = false;
    return options;
}

}  // namespace NorixBench
