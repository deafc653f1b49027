// The part of the devices without a clock of their own (null, file): they want as many frames as the time
// passed is worth, so the frame count follows the engine's clock exactly.
#pragma once

#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace Norix {

class TimedAudioDevice : public AudioDevice {
public:
    explicit TimedAudioDevice(int sampleRate);

    int SampleRate() const override { return sampleRate_; }
    std::size_t FramesWanted(double elapsedSeconds) override;

private:
    int sampleRate_;
    double seconds_ = 0.0;     // passed since the device was made
    std::uint64_t given_ = 0;  // frames wanted so far
};

}  // namespace Norix
