// A device that plays nothing: the sound of a machine without a sound card, and of headless runs. It counts
// what it was given.
#pragma once

#include <cstdint>

#include "engine/audio/TimedAudioDevice.h"

namespace Norix {

class NullAudioDevice final : public TimedAudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000) : TimedAudioDevice(sampleRate) {}

    void Submit(std::span<const float> frames) override { framesSubmitted_ += frames.size() / 2; }
    std::uint64_t FramesSubmitted() const { return framesSubmitted_; }

private:
    std::uint64_t framesSubmitted_ = 0;
};

}  // namespace Norix
