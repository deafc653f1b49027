// A routine is a coroutine hosted by a component: it waits for frames or seconds of game time and resumes
// once per frame, and it stops with its host. Run it: build/samples/sample_routine
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Blinks three times, half a second apart, then says it is done.
class Blinker : public Norix::Component {
public:
    void Start() override { StartRoutine(Blink()); }

    bool done = false;

private:
    Norix::Routine Blink() {
        for (int blink = 1; blink <= 3; ++blink) {
            std::printf("blink %d at %.1f s\n", blink, Norix::Time::TimeSinceStart());
            co_await Norix::WaitSeconds{0.5f};
        }
        done = true;
        std::printf("done blinking\n");
    }
};

}  // namespace

int main() {
    Norix::Engine engine;
    auto* blinker = engine.CreateObject("Lamp").AddComponent<Blinker>();
    for (int frame = 0; frame < 100 && !blinker->done; ++frame)
        engine.Step(0.1f);
    return blinker->done ? 0 : 1;
}
