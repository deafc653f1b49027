// Chunks are walked by their declared sizes (padded to even lengths) within the file's bytes; unknown chunks
// are skipped. Little-endian throughout.
#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace Norix {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
// Marks a format chunk whose real encoding sits in its sub-format field. Decode swaps that in
// before Refusal looks; a chunk too short to hold it keeps this value and is refused.
constexpr std::uint16_t kExtensible = 0xFFFE;

// Builds the value from the highest byte down: 44 AC 00 00 reads as 0xAC44, or 44100. The casts to
// unsigned stop bytes of 0x80 and above from sign-extending where char is signed. Nothing is
// bounds-checked here, so callers must know that four bytes exist at `at`.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

void Write32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Write16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

struct Format {
    std::uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// One sample at `at` as -1..1.
float Sample(std::string_view bytes, std::size_t at, const Format& format) {
    switch (format.bits) {
        case 8:
            // Eight-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives
            // about 0.992.
            return (static_cast<float>(static_cast<std::uint8_t>(bytes[at])) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(Read16(bytes, at))) / 32768.0f;
        case 24: {
            const std::uint32_t raw = static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8) |
                                      (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 2])) << 16);
            // Shifting up by 8 puts the 24-bit sign in the top bit, and shifting back copies it
            // down: FF FF FF becomes 0xFFFFFF00, then -1.
            const std::int32_t value = static_cast<std::int32_t>(raw << 8) >> 8;
            return static_cast<float>(value) / 8388608.0f;
        }
        default:
            break;
    }
    // Only 32-bit samples get here, because Refusal lets no other size through.
    const std::uint32_t raw = Read32(bytes, at);
    if (format.encoding == kFloat) {
        float value = 0.0f;
        std::memcpy(&value, &raw, sizeof value);
        // One NaN or infinity would spread into whatever it is mixed with, so it becomes silence.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
}

// Why the format cannot be read, or none.
std::optional<std::string> Refusal(const Format& format) {
    // Sample and the frame arithmetic in Decode rely on these checks: whole-byte sizes and at
    // least one channel mean the frame size is never zero.
    const bool integer = format.encoding == kPcm &&
                         (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.encoding == kFloat && format.bits == 32;
    if (!integer && !floating)
        return "unsupported sample format (encoding " + std::to_string(format.encoding) + ", " +
               std::to_string(format.bits) + " bits); expected PCM of 8 to 32 bits or 32-bit float";
    if (format.channels < 1 || format.channels > 2)
        return std::to_string(format.channels) + " channels; expected 1 or 2";
    if (format.sampleRate < 1 || format.sampleRate > WavCodec::kMaxSampleRate)
        return "sample rate " + std::to_string(format.sampleRate) + " is out of range";
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> WavCodec::Decode(std::string name, std::string_view bytes, std::string* error) {
    const auto fail = [error](std::string what) -> std::shared_ptr<AudioClip> {
        if (error)
            *error = std::move(what);
        return nullptr;
    };
    // The length test comes first because substr throws when its start is past the end. The size
    // stored in bytes 4 to 7 is ignored; the real length of `bytes` sets the limits.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("not a WAVE file");
    std::optional<Format> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Subtracting cannot wrap, as the loop condition puts `body` within the file, whereas
        // adding a huge declared size to `body` could where size_t is 32 bits.
        if (size > bytes.size() - body)
            return fail("the \"" + std::string(id) + "\" chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16)
                return fail("the format chunk is too short");
            Format read;
            read.encoding = Read16(bytes, body);
            read.channels = Read16(bytes, body + 2);
            // Capped so the value fits an int and cannot turn negative. A declared rate of
            // 4000000000 becomes 1073741824, which Refusal still rejects.
            read.sampleRate = static_cast<int>(std::min<std::uint32_t>(Read32(bytes, body + 4), 1u << 30));
            read.bits = Read16(bytes, body + 14);
            if (read.encoding == kExtensible && size >= 26)
                read.encoding = Read16(bytes, body + 24);  // the sub-format's first two bytes name it
            if (const auto refusal = Refusal(read))
                return fail(*refusal);
            format = read;
        } else if (id == "data") {
            if (!format)
                return fail("the sound data comes before its format");
            const std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
            const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format->channels);
            // Whole division drops an unfinished last frame: 10 bytes of 16-bit stereo make 2
            // frames and leave 2 bytes unread.
            const std::size_t frames = size / frameBytes;
            // Checked before the samples are allocated. At 44100 Hz the limit is 26460000 frames,
            // and exactly that many still pass.
            if (static_cast<double>(frames) > kMaxSeconds * format->sampleRate)
                return fail("longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds");
            std::vector<float> samples(frames * static_cast<std::size_t>(format->channels));
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = Sample(bytes, body + i * sampleBytes, *format);
            // The first data chunk ends the walk, so whatever follows it is not looked at.
            return std::make_shared<AudioClip>(std::move(name), format->sampleRate, format->channels,
                                               std::move(samples));
        }
        // An odd chunk is followed by one padding byte: a body at 20 with size 5 puts the next
        // chunk at 26. If the padding is absent at the end of the file, the loop simply ends.
        at = body + size + (size & 1);
    }
    return fail(format ? "no sound data" : "no format chunk");
}

std::string WavCodec::Encode(std::span<const float> samples, int channels, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    Write32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Write32(out, 16);
    Write16(out, kPcm);
    Write16(out, static_cast<std::uint16_t>(channels));
    Write32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Write32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Write16(out, static_cast<std::uint16_t>(channels * 2));
    Write16(out, 16);
    out += "data";
    Write32(out, dataBytes);
    out.reserve(out.size() + dataBytes);
    for (float sample : samples) {
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps +1 inside 16 bits, so -1 is written as -32767. Sample divides by
        // 32768, so a full-scale 1 reads back as about 0.99997.
        Write16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

}  // namespace Norix
