// Static reads of the current engine's frame timing.
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace Norix {

namespace {
// Each getter asks for the current engine's TimeState anew, so readings follow a change of engine.
// Without an engine they come from a default TimeState: zeros, except a time scale of 1 and a
// fixed step of 0.02.
const TimeState& State() {
    static const TimeState none;
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetTime() : none;
}
}  // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
double Time::TimeSinceStart() { return State().time; }
double Time::RealtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::TimeScale() { return State().timeScale; }
std::int64_t Time::FrameCount() { return State().frameCount; }

void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0; without an engine the call does nothing.
    if (Engine* engine = Engine::CurrentOrNull()) engine->GetTime().timeScale = std::max(0.0f, scale);
}

}  // namespace Norix
