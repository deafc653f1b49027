// The game in a browser tab. The page's address is its command line: every flag is one of the game's options
// without its dashes ("?headless&autoplay&levels=1" is --headless --autoplay --levels 1), read, checked and
// defaulted as on the desktop, less what a page cannot serve (CommandLine::RefusalInBrowser). So:
//   (nothing)                    a person plays by touch, mouse or keys; the progress is kept in IndexedDB;
//   ?autoplay                    the autoplay bot plays in real time (the attract mode);
//   ?headless&autoplay&levels=N  the headless autoplay: the engine on the manual clock at a fixed frame
//                                time, stepped as fast as each animation frame allows (the canvas shows
//                                where it is) until N levels (15 by default) or &frames=N are done; the
//                                report goes to the console and the hook; without &autoplay the game alone
//                                runs 600 frames;
//   &bench-frames=N              times N frames after a warm-up, each waiting for the GPU (the figures);
//   &scene=showcase|INDEX|FILE   another first scene; &frames=N and &levels=N stop the game after so many.
// Runs that are no person's keep their files in a fresh folder of the page's memory, unless &data-dir=DIR
// names a folder, which is then kept in IndexedDB. A kept folder is read from the browser's storage before
// the game starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSnapshot.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedGame.h"
#include "engine/platform/web/WebFrontEnd.h"

namespace Tractor {

class WebGame {
public:
    // Frames a benchmark runs before it starts timing (shaders, first uploads), as on the desktop.
    static constexpr int kWarmUpFrames = 10;
    // Milliseconds of each animation frame the headless autoplay spends stepping.
    static constexpr double kHeadlessSliceMs = 12.0;

    // Reads the address, sets up the data folder and opens the canvas, then returns: the browser drives the
    // frames. 0, or 1 after the page was told why the game cannot run here.
    int Start(const std::string& search);

private:
    // Reads and checks the address's options for every mode and, without a window, for that one; the
    // refusal, or empty.
    std::string ReadOptions(const std::string& search);
    // A fresh folder for a run that is no person's, else the browser's storage mounted on the data folder;
    // false when no folder can be made.
    bool PrepareFiles();
    // Makes the game for the options' mode and prints its seed.
    void MakeGame();
    // Tells the page why the game cannot run; 1.
    static int Fail(const std::string& why);
    Norix::Engine& GetEngine();
    // The front end's stepper: waits for the storage, starts the game, then steps it.
    bool Step(float seconds);
    // False, with `problem` set, when the game cannot start.
    bool StartGame(std::string& problem);
    void StepHeadless();
    // The line's --frames or --levels have been played in the window.
    bool WindowedRunDone() const;
    void CountBenchFrame();
    std::string Snapshot();
    nlohmann::ordered_json AutoplayReport() const;

    CommandLine line_;
    std::unique_ptr<WindowedGame> game_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::unique_ptr<Norix::WebFrontEnd> frontEnd_;
    GameSnapshot snapshot_;
    std::string benchReport_;
    std::uint64_t seed_ = 0;
    double benchStart_ = 0.0;  // milliseconds, when the timed frames began
    int framesStepped_ = 0;
    bool keepsFiles_ = false;  // the data folder is kept in the browser's storage
    bool started_ = false;
    bool finished_ = false;  // the headless autoplay reached its end
};

}  // namespace Tractor
