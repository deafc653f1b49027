// Keeps the score of the levels played through the events a player can see: the level sequencing's start
// event, the shop's coins, the upgrades bought and the hub's switch to the completion screen. The windowless
// run reports every level; the window stops after a number of them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Connection.h"

namespace Norix {
class Engine;
}

namespace Tractor {

class LevelsController;

struct LevelReport {
    int level = 0;            // the level's number, from 1
    double seconds = 0.0;     // game time from its start to the end of its completion scene
    std::int64_t frames = 0;  // frames in that time
    int coins = 0;            // the coin total at its end
    int coinsEarned = 0;      // coins paid for trunks during the level
    int trunksSold = 0;       // trunks paid for (at the shop and at the completion)
    int coinsSpent = 0;       // coins paid for upgrades during the level
    int upgradesBought = 0;   // upgrade levels bought on the repair screen during the level
};

class LevelWatch {
public:
    // `print`: a line on stdout for every completed level.
    LevelWatch(Norix::Engine& engine, bool print) : engine(engine), print(print) {}
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    // Follows the levels that `levels` starts from now on; `levels` must outlive the watch's use.
    void Watch(LevelsController& levels);

    const std::vector<LevelReport>& Reports() const { return reports; }
    // Whether a level is being played, which, and for how many seconds of game time so far.
    bool Playing() const { return runningSince >= 0.0; }
    int PlayingLevel() const { return running.level; }
    double PlayingSeconds() const;

private:
    void HandleLevelStarted(int level);
    void HandleLevelCompleted();

    Norix::Engine& engine;
    bool print;
    std::vector<LevelReport> reports;
    LevelReport running;
    double runningSince = -1.0;
    std::int64_t runningFrom = 0;
    Norix::Connection upgraded;  // to the run's upgrade model, which outlives the levels
};

}  // namespace Tractor
