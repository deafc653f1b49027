// What a windowless run of the game does: who plays, when it stops, where it keeps its files, when the
// application is paused, and the seed of its random numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tractor {

struct HeadlessOptions {
    // The engine's seed of a run that is to repeat exactly (the windowless run and the autoplay).
    static constexpr std::uint64_t kFixedSeed = 12345;

    bool autoplay = false;  // the bot plays
    int levels = 0;         // stop after this many completed levels (0: no limit)
    int frames = 0;         // stop after this many frames (0: no limit)
    std::string dataDir;    // the persistent data folder (saves, analytics, log); empty: the engine's default
    std::vector<int> pauseAt;  // frames after which the application is paused, to resume a frame later
    std::uint64_t seed = kFixedSeed;
    float frameTime = 1.0f / 60.0f;  // seconds of every frame on the manual clock
    bool printLevels = true;         // one line per completed level and a summary on stdout

    // The bot never buys an upgrade (to measure what upgrades are worth).
    bool noUpgrades = false;
};

}  // namespace Tractor
