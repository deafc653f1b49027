// The game without a window: the engine on a manual clock stepped at a fixed frame time as fast as the
// machine allows, the start scene loaded as on a phone, optionally the autoplay bot at the joystick, the
// application paused and resumed where the options say, and a report of every completed level (its number,
// its game time, the coins and the trunks sold). SIGINT and SIGTERM end the run as quitting the application.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessOptions.h"
#include "app/LevelWatch.h"

namespace Norix {
class Engine;
}

namespace Tractor {

class HeadlessRunner {
public:
    // Longest game time (seconds) a level may take the autoplay before the run gives up on it as stuck.
    static constexpr double kLevelTimeout = 900.0;

    explicit HeadlessRunner(HeadlessOptions options);
    // Ends the engine and everything in it, the log file's session, and drops the service registry.
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Uses the data folder, loads the start scene and (with autoplay) puts the bot in; false after a
    // message when the start scene cannot be loaded.
    bool Start();
    // One frame of the options' frame time; a pause the options or the game (its pause button) ask for after
    // this frame, and the resume a frame later.
    void StepFrame();
    // A limit of the options has been reached, a level has been given up as stuck, or a level's scene could
    // not be loaded (a broken data file must not pass unseen as a level played elsewhere).
    bool Done() const;
    // Steps until Done or a quit signal, quits the application (as closing it on a phone does), waits for the
    // saves to reach the disk and prints the report. The exit status: 0, or 1 when an error was logged, a
    // level got stuck, a level could not be loaded or the start failed, or after a signal what a shell
    // expects of it.
    int Run();

    // The application is sent to the background (true) or comes back (false): the level is saved on pause.
    void Pause(bool paused);

    Norix::Engine& GetEngine() { return *engine; }
    const std::vector<LevelReport>& Reports() const { return watch->Reports(); }
    // Messages logged at Error level or above since the runner was made.
    const std::vector<std::string>& Errors() const { return errors; }
    std::int64_t Frames() const { return frames; }
    bool Stuck() const { return stuck; }
    // The number of the first level whose scene could not be loaded, 0 while none.
    int UnloadableLevel() const { return unloadableLevel; }

private:
    bool PausesAfter(std::int64_t frame) const;
    void Print(double wallSeconds) const;

    HeadlessOptions options;
    std::unique_ptr<Norix::Engine> engine;
    std::unique_ptr<LevelWatch> watch;
    int logListener = 0;
    std::vector<std::string> errors;
    std::int64_t frames = 0;
    bool paused = false;
    bool stuck = false;
    int unloadableLevel = 0;
};

}  // namespace Tractor
