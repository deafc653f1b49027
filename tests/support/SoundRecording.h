// What the engine's sound plays, recorded on the manual clock through the file device (no sound card), and
// where in it a given sound starts. The recording runs at the game's sounds' own rate, so a sound played at
// its own pitch shows up sample for sample.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFileAudioDevice.h"

namespace NorixTest {

class SoundRecording {
public:
    static constexpr int kRate = 22050;
    // Samples of one 0.02 s frame of the manual clock.
    static constexpr std::size_t kFrameSamples = 441;

    // From now on the engine's sound goes into a file in `folder`.
    SoundRecording(Norix::Engine& engine, const std::filesystem::path& folder) : engine_(engine) {
        auto device = std::make_unique<Norix::WavFileAudioDevice>((folder / "heard.wav").string(), kRate);
        device_ = device.get();
        Norix::AudioSystem::Of(engine).SetDevice(std::move(device));
    }

    // Samples heard so far, one per frame of sound (the left channel; mono sounds play in both).
    std::size_t Heard() const { return device_->Recorded().size() / 2; }
    float At(std::size_t sample) const { return device_->Recorded()[sample * 2]; }
    // Nothing was heard in [from, to).
    bool SilentBetween(std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < std::min(to, Heard()); ++i) {
            if (At(i) != 0.0f)
                return false;
        }
        return true;
    }
    // The first sample from `from` on where the recording begins with sound `name` played at `volume` and its
    // own pitch, alone; -1 when it never does.
    long StartOf(const std::string& name, float volume, std::size_t from = 0) const {
        const std::shared_ptr<const Norix::AudioClip> clip = Norix::AudioSystem::Of(engine_).Clip(name);
        if (!clip || clip->Channels() != 1 || clip->SampleRate() != kRate)
            return -1;
        const std::vector<float>& samples = clip->Samples();
        const auto lead = static_cast<std::size_t>(
            std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; }) -
            samples.begin());
        for (std::size_t i = from; i < Heard(); ++i) {
            if (At(i) == 0.0f)
                continue;
            if (i < from + lead)
                return -1;
            const std::size_t start = i - lead;
            return Matches(samples, volume, start) ? static_cast<long>(start) : -1;
        }
        return -1;
    }

private:
    // The recording from `start` holds the clip's samples at `volume` (as far as both go, up to 2000 samples;
    // where the clip is loud the mixer's soft limit may bend it, so those samples are not compared).
    bool Matches(const std::vector<float>& samples, float volume, std::size_t start) const {
        const std::size_t length = std::min({samples.size(), Heard() - start, std::size_t{2000}});
        for (std::size_t j = 0; j < length; ++j) {
            const float expected = samples[j] * volume;
            if (std::abs(expected) < 0.7f && std::abs(At(start + j) - expected) > 1e-4f)
                return false;
        }
        return length > 0;
    }

    Norix::Engine& engine_;
    Norix::WavFileAudioDevice* device_ = nullptr;
};

}  // namespace NorixTest
