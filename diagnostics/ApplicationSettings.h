// Applies the target frame rate and the screen's sleep timeout when it is created.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Tolvane::Application {

enum class FrameRate : std::int32_t { _30 = 0, _50 = 1, _60 = 2, _120 = 3, _150 = 4, _300 = 5 };

enum class SleepTimeoutPreference : std::int32_t { Custom = 0, NeverSleep = -1, SystemSetting = -2 };

class ApplicationSettings final : public Norix::Component {
public:
    FrameRate targetFrameRate = FrameRate::_30;
    SleepTimeoutPreference sleepTimeoutPreference = SleepTimeoutPreference::Custom;
    std::int32_t customSleepTimeoutPreference = 300;  // seconds

    // Frames per second for `rate`: 30, 50, 120, 150 or 300 as named, 60 for _60 and any other value.
    static int FramesPerSecond(FrameRate rate);
    // The platform's sleep timeout for `preference`: `customSeconds` for Custom (the system's setting when
    // they are not above 0), never sleeping for NeverSleep, the system's setting for anything else.
    static int SleepTimeout(SleepTimeoutPreference preference, std::int32_t customSeconds);

    void Awake() override;
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tolvane::Application
