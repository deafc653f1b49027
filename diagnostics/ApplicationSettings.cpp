// The settings go to the engine's PlatformSettings, which the front end reads every frame.
#include "diagnostics/ApplicationSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformSettings.h"

namespace Tolvane::Application {

// Maps the serialised frame-rate and sleep choices to the plain numbers the platform settings
// take. Awake reads the fields once, runs them through the two static functions and hands over the
// results, so the fields must hold their data before Awake, and a later change to them is not
// passed on by this code. The enumerators are positions in a list, not rates: a stored 3 is _120
// and yields 120.
int ApplicationSettings::FramesPerSecond(FrameRate rate) {
    switch (rate) {
        case FrameRate::_30:
            return 30;
        case FrameRate::_50:
            return 50;
        case FrameRate::_120:
            return 120;
        case FrameRate::_150:
            return 150;
        case FrameRate::_300:
            return 300;
        default:
            return 60;
    }
}

int ApplicationSettings::SleepTimeout(SleepTimeoutPreference preference, std::int32_t customSeconds) {
    using Norix::PlatformSettings;
    switch (preference) {
        case SleepTimeoutPreference::Custom:
            // Zero or less would otherwise read as "never" (-1) or an instant blank screen.
            return customSeconds > 0 ? customSeconds : PlatformSettings::kSystemSetting;
        case SleepTimeoutPreference::NeverSleep:
            return PlatformSettings::kNeverSleep;
        // A number from the data that matches no enumerator ends up here too, along with
        // SystemSetting.
        default:
            return PlatformSettings::kSystemSetting;
    }
}

void ApplicationSettings::Awake() {
    auto& settings = GetSceneObject().GetEngine().GetSubsystem<Norix::PlatformSettings>();
    settings.SetTargetFrameRate(FramesPerSecond(targetFrameRate));
    settings.SetSleepTimeout(SleepTimeout(sleepTimeoutPreference, customSleepTimeoutPreference));
}

// The quoted names are the keys of the data, so renaming one cuts off the data that already uses
// it.
void ApplicationSettings::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "targetFrameRate", targetFrameRate);
    Norix::Field(visitor, "sleepTimeoutPreference", sleepTimeoutPreference);
    Norix::Field(visitor, "customSleepTimeoutPreference", customSleepTimeoutPreference);
}

}  // namespace Tolvane::Application
