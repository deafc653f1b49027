// Clip storage; a partial last frame is dropped.
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace Norix {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

}  // namespace Norix
