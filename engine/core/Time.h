// Frame timing of the current engine: scaled frame time, real time since start-up, frame count.
#pragma once

#include <cstdint>

namespace Norix {

struct TimeState {
    double time = 0.0;                  // scaled seconds since start-up, at the start of this frame
    double realtimeSinceStartup = 0.0;  // real seconds since start-up (the clock's reading)
    float deltaTime = 0.0f;             // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;     // real seconds of this frame
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut to this
    std::int64_t frameCount = 0;        // frames begun so far
};

// Reads the timing of Engine::Current(); zeros when no engine exists.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double TimeSinceStart();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
};

}  // namespace Norix
