// An async task runs at once until its first wait; waits of milliseconds (on the engine's real-time clock)
// and yields to the next frame resume it on the main thread, and a task awaits another for its result. Run
// it: build/samples/sample_task
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/routines/Task.h"

namespace {

// Pretends to fetch a number, taking 200 ms.
Norix::Task<int> FetchScore() {
    co_await Norix::Delay{200};
    co_return 42;
}

Norix::Task<void> ShowScore(bool& shown) {
    std::printf("fetching the score...\n");
    const int score = co_await FetchScore();
    std::printf("the score is %d\n", score);
    shown = true;
}

}  // namespace

int main() {
    Norix::Engine engine;  // its manual clock makes 50 ms of real time pass per Step(0.05f)
    bool shown = false;
    Norix::Task<void> task = ShowScore(shown);
    int frames = 0;
    while (!task.IsCompleted() && frames < 100) {
        engine.Step(0.05f);
        ++frames;
    }
    std::printf("finished after %d frames\n", frames);
    return shown && task.IsCompletedSuccessfully() ? 0 : 1;
}
