// WAVE files: reading the common PCM forms into clips, and writing 16-bit PCM (the file-writing audio device,
// the sound generator's output). Files are outside input: every size and count is checked before use.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Norix {

class WavCodec {
public:
    static constexpr int kMaxSampleRate = 192000;
    static constexpr double kMaxSeconds = 600.0;  // longer files are refused

    // A clip named `name` from the bytes of a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits, or 32-bit
    // float, with one or two channels. Null, with `error` saying what is wrong, for anything else.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::string_view bytes, std::string* error);
    // 16-bit PCM of `samples` (`channels` interleaved; values beyond -1..1 are clamped).
    static std::string Encode(std::span<const float> samples, int channels, int sampleRate);
};

}  // namespace Norix
