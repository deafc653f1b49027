// The game without a window: the engine on a manual clock stepped at a fixed frame time as fast as the
// machine allows, the start scene loaded as on a phone, optionally the autoplay bot at the joystick, and a
// report of every completed level (its number, its game time, the coins and the trunks sold).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessOptions.h"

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
};

class HeadlessRunner {
public:
    // Longest game time (seconds) a level may take before the run gives up on it as stuck.
    static constexpr double kLevelTimeout = 900.0;

    explicit HeadlessRunner(HeadlessOptions options);
    // Ends the engine and everything in it, and drops the service registry.
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Uses the data folder, loads the start scene and (with autoplay) puts the bot in; false after a
    // message when the start scene cannot be loaded.
    bool Start();
    // One frame of the options' frame time.
    void StepFrame();
    // A limit of the options has been reached, or a level has been given up as stuck.
    bool Done() const;
    // Steps until Done, quits the application (as closing it on a phone does) and prints the report; the exit
    // code is 0 unless an error was logged, a level got stuck or the start failed.
    int Run();

    // The application is sent to the background (true) or comes back (false): the level is saved on pause.
    void Pause(bool paused);

    Norix::Engine& GetEngine() { return *engine; }
    const std::vector<LevelReport>& Reports() const { return reports; }
    // Messages logged at Error level or above since the runner was made.
    const std::vector<std::string>& Errors() const { return errors; }
    std::int64_t Frames() const { return frames; }
    bool Stuck() const { return stuck; }

private:
    void Watch(LevelsController& levels);
    void HandleLevelStarted(int level);
    void HandleLevelCompleted();
    void Print(double wallSeconds) const;

    HeadlessOptions options;
    std::unique_ptr<Norix::Engine> engine;
    int logListener = 0;
    std::vector<std::string> errors;
    std::vector<LevelReport> reports;
    LevelReport running;
    double runningSince = -1.0;
    std::int64_t runningFrom = 0;
    std::int64_t frames = 0;
    bool stuck = false;
};

}  // namespace Tractor
