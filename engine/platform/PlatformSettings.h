// What the game asks of the device: the frame rate to aim for and how long the screen may stay on without
// input. The front end reads them every frame. Per engine; usable headless.
#pragma once

#include "engine/core/Engine.h"

namespace Norix {

class PlatformSettings final : public EngineSubsystem {
public:
    static constexpr int kDefaultFrameRate = 60;
    static constexpr int kNeverSleep = -1;     // keep the screen on
    static constexpr int kSystemSetting = -2;  // follow the device's own setting

    explicit PlatformSettings(Engine& /*engine*/) {}

    // Frames per second the loop aims for; values below 1 ask for the default (60).
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);

    // Seconds without input before the screen may dim, or kNeverSleep, or kSystemSetting (the default).
    // Zero and other negative values count as kSystemSetting.
    int SleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int seconds);

private:
    int targetFrameRate_ = kDefaultFrameRate;
    int sleepTimeout_ = kSystemSetting;
};

}  // namespace Norix
