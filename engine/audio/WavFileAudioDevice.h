// A device that records everything it is given and writes it as a 16-bit stereo WAVE file: what tests listen
// to, and a way to capture a session's sound. Written on Close or, failing that, on destruction.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/TimedAudioDevice.h"

namespace Norix {

class WavFileAudioDevice final : public TimedAudioDevice {
public:
    WavFileAudioDevice(std::string path, int sampleRate = 48000);
    ~WavFileAudioDevice() override;
    WavFileAudioDevice(const WavFileAudioDevice&) = delete;
    WavFileAudioDevice& operator=(const WavFileAudioDevice&) = delete;

    void Submit(std::span<const float> frames) override;
    // What has been given so far (stereo, interleaved).
    const std::vector<float>& Recorded() const { return recorded_; }
    // Writes the file (atomically); false, with a warning naming it, when it cannot. Later calls write again.
    bool Close();

private:
    std::string path_;
    std::vector<float> recorded_;
    bool written_ = false;
};

}  // namespace Norix
