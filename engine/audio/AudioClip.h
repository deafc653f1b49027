// A sound in memory: samples from -1 to 1, one or two channels interleaved, at the rate it was recorded.
// Immutable once made, so voices share it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Norix {

class AudioClip {
public:
    // `samples` holds `channels` values per frame (1 or 2); `sampleRate` frames per second (above 0).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace Norix
