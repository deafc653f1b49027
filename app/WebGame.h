// The game in a browser tab, as the page's address asks:
//   (nothing)                     played by touch, mouse or keys;
//   ?autoplay                     the autoplay bot plays in real time (the attract mode);
//   ?headless&autoplay&levels=N   the headless autoplay: the engine on the manual clock at a fixed frame time,
//                                 stepped as fast as each animation frame allows (the canvas shows where it
//                                 is) until N levels (15 by default) or &frames=N are done; the report goes to
//                                 the console and the hook; without &autoplay the game alone runs 600 frames;
//   &bench=N                      times N frames after a warm-up, each waiting for the GPU (the figures);
//   &scene=showcase|INDEX         another first scene.
// The saves are read from the browser's storage before the game starts.
#pragma once

#include <memory>
#include <string>

#include "app/GameSnapshot.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedGame.h"
#include "engine/platform/web/WebFrontEnd.h"
#include "engine/platform/web/WebQuery.h"

namespace Tractor {

class WebGame {
public:
    // Frames a benchmark runs before it starts timing (shaders, first uploads), as on the desktop.
    static constexpr int kWarmUpFrames = 10;
    // Milliseconds of each animation frame the headless autoplay spends stepping.
    static constexpr double kHeadlessSliceMs = 12.0;

    // Reads the address, mounts the storage and opens the canvas, then returns: the browser drives the frames.
    // 0, or 1 after the page was told why the game cannot run here.
    int Start(const std::string& search);

private:
    Norix::Engine& GetEngine();
    // The front end's stepper: waits for the storage, starts the game, then steps it.
    bool Step(float seconds);
    bool StartGame();
    void StepHeadless();
    void CountBenchFrame();
    std::string Snapshot();
    nlohmann::ordered_json AutoplayReport() const;

    Norix::WebQuery query_{""};
    std::unique_ptr<WindowedGame> game_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::unique_ptr<Norix::WebFrontEnd> frontEnd_;
    GameSnapshot snapshot_;
    std::string benchReport_;
    int benchFrames_ = 0;     // frames to time; 0: no benchmark
    double benchStart_ = 0.0;  // milliseconds, when the timed frames began
    int framesStepped_ = 0;
    bool started_ = false;
    bool finished_ = false;  // the headless autoplay reached its end
};

}  // namespace Tractor
