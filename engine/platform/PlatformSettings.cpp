// Settings kept within what a device can honour.
#include "engine/platform/PlatformSettings.h"

namespace Norix {

void PlatformSettings::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond >= 1 ? framesPerSecond : kDefaultFrameRate;
}

void PlatformSettings::SetSleepTimeout(int seconds) {
    sleepTimeout_ = seconds > 0 || seconds == kNeverSleep ? seconds : kSystemSetting;
}

}  // namespace Norix
