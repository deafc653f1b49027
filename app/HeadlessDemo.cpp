// Orbiters count their laps with a routine; a task counts down on the engine's real-time clock.
#include "app/HeadlessDemo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/routines/Task.h"

namespace Tractor {

namespace {

// Update moves the object on a circle in its parent's XZ plane, while the routine counts laps by
// elapsed time and never looks at the angle. The two agree because both work from
// degreesPerSecond.
class Orbiter : public Norix::Component {
public:
    float radius = 1.0f;
    float degreesPerSecond = 90.0f;
    int laps = 0;

    void Start() override { StartRoutine(CountLaps()); }
    void Update() override {
        angle_ += degreesPerSecond * Norix::Time::DeltaTime();
        const float radians = glm::radians(angle_);
        GetTransform().SetLocalPosition(Norix::Vec3(std::cos(radians), 0.0f, std::sin(radians)) * radius);
    }

private:
    Norix::Routine CountLaps() {
        for (;;) {
            // The speed is a divisor, so it must not be zero. It is read again for each lap: at 90
            // degrees per second the wait is 4 s.
            co_await Norix::WaitSeconds{360.0f / degreesPerSecond};
            ++laps;
        }
    }
    float angle_ = 0.0f;
};

// Waits once per count and returns the number it started from, not what is left; zero or less
// returns without a wait.
Norix::Task<int> Countdown(int seconds) {
    for (int i = seconds; i > 0; --i)
        co_await Norix::Delay{1000};
    co_return seconds;
}

}  // namespace

// Orbiter 0 turns at 45 degrees per second and needs 8 s for a lap; orbiter 7 turns at 360 and
// needs 1 s.
int HeadlessDemo::Run(int frames) {
    Norix::Engine engine;
    auto& hub = engine.CreateObject("hub");
    for (int i = 0; i < 8; ++i) {
        auto* orbiter =
            engine.CreateObject("orbiter " + std::to_string(i), &hub.GetTransform()).AddComponent<Orbiter>();
        orbiter->radius = 1.0f + static_cast<float>(i);
        orbiter->degreesPerSecond = 45.0f * static_cast<float>(i + 1);
    }
    // Nothing awaits this task: the loop runs its given number of frames, and a run too short for
    // the five waits reports it as still waiting.
    Norix::Task<int> countdown = Countdown(5);
    for (int frame = 0; frame < frames; ++frame)
        engine.Step(1.0f / 60.0f);

    std::printf("Norix self-demo (the game's levels are not built yet): %d frames, %.2f s of game time\n",
                frames, Norix::Time::TimeSinceStart());
    for (auto* orbiter : engine.FindComponents<Orbiter>()) {
        std::printf("  %-11s laps %d\n", orbiter->GetSceneObject().Name().c_str(), orbiter->laps);
    }
    std::printf("  countdown task %s\n", countdown.IsCompletedSuccessfully() ? "finished" : "still waiting");
    return 0;
}

}  // namespace Tractor
