// The desktop's sound output: an SDL audio device fed through SDL's queue (48 kHz float stereo), kept a few
// frames ahead of what plays so a late frame does not run it dry. No callback thread touches the engine.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace Norix {

class SdlAudioDevice final : public AudioDevice {
public:
    // Seconds of sound kept queued ahead of the speaker.
    static constexpr double kQueueSeconds = 0.08;

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the system's default output, playing; null, with `error` saying why, when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);

    int SampleRate() const override { return sampleRate_; }
    // What tops the queue up to kQueueSeconds; the time passed does not matter, the device keeps its own.
    std::size_t FramesWanted(double elapsedSeconds) override;
    void Submit(std::span<const float> frames) override;
    // The driver in use ("pulseaudio", "alsa", "dummy", ...).
    std::string DriverName() const;

private:
    SdlAudioDevice() = default;

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 48000;
};

}  // namespace Norix
