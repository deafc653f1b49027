// A device that plays nothing: the sound of a machine without a sound card, and of headless runs. Nothing is
// mixed for it; it counts the frames that have passed.
#pragma once

#include <cstdint>

#include "engine/audio/TimedAudioDevice.h"

namespace Norix {

class NullAudioDevice final : public TimedAudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000) : TimedAudioDevice(sampleRate) {}

    void Submit(std::span<const float> frames) override { framesPassed_ += frames.size() / 2; }
    bool Discards() const override { return true; }
    void Skip(std::size_t frames) override { framesPassed_ += frames; }
    std::uint64_t FramesPassed() const { return framesPassed_; }

private:
    std::uint64_t framesPassed_ = 0;
};

}  // namespace Norix
