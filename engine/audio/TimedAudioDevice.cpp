// Frames are counted from the total time passed, rounded to the nearest frame, so float frame times that fall
// a hair short (1/50 s read as 0.0199999) still come to whole frames and never drift.
#include "engine/audio/TimedAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Norix {

TimedAudioDevice::TimedAudioDevice(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {}

std::size_t TimedAudioDevice::FramesWanted(double elapsedSeconds) {
    if (elapsedSeconds > 0.0)
        seconds_ += elapsedSeconds;
    const auto due = static_cast<std::uint64_t>(std::llround(seconds_ * sampleRate_));
    const std::uint64_t wanted = due > given_ ? due - given_ : 0;
    given_ += wanted;
    return static_cast<std::size_t>(wanted);
}

}  // namespace Norix
