// WAVE files in and out: the PCM forms a sound file may come in read to the same samples, what the codec
// writes reads back, and damaged or unsupported files are refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavCodec.h"

namespace {

using Norix::WavCodec;

// Appends the low `bytes` bytes of `value`, lowest first, as WAVE stores its numbers: Put(out, 16,
// 4) appends 10 00 00 00 in hex. `bytes` must not exceed 4, as shifting a 32-bit value by 32 or
// more is undefined.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A WAVE file with a format chunk (`encoding`, `channels`, `rate`, `bits`) and a data chunk of `data`;
// `extra` goes between them.
std::string File(int encoding, int channels, int rate, int bits, const std::string& data,
                 const std::string& extra = {}) {
    // The body is built first because the RIFF size counts everything after the size field,
    // including the WAVE mark.
    std::string body = "WAVEfmt ";
    // The format fields below take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. Adding a field means changing
    // this number too.
    Put(body, 16, 4);
    Put(body, static_cast<std::uint32_t>(encoding), 2);
    Put(body, static_cast<std::uint32_t>(channels), 2);
    Put(body, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: mono 16-bit at 22050 gives 44100 and 2.
    Put(body, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(body, static_cast<std::uint32_t>(bits), 2);
    body += extra + "data";
    // No pad byte follows data of odd length; the 8-bit and 24-bit mono cases end their files that
    // way.
    Put(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

// One way of storing the same three samples, so a single test body can check every form against
// the same expected values.
struct FormatCase {
    const char* name;
    int encoding, bits;
    std::string data;  // the samples -1 (or nearly), 0 and +0.5
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, ReadToTheSameSamples) {
    const FormatCase& c = GetParam();
    std::string error;
    const auto clip = WavCodec::Decode("tone", File(c.encoding, 1, 22050, c.bits, c.data), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    ASSERT_EQ(clip->Frames(), 3u);
    // The tolerance has to cover the coarsest form: one 8-bit step is 1/128, about 0.008.
    EXPECT_NEAR(clip->Samples()[0], -1.0f, 0.01f);
    EXPECT_NEAR(clip->Samples()[1], 0.0f, 0.01f);
    EXPECT_NEAR(clip->Samples()[2], 0.5f, 0.01f);
}

// Takes ints because a list of char would reject values such as 0x80 as narrowing where char is
// signed.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

// Encoding 1 is PCM and 3 is float. WAVE keeps 8-bit samples unsigned around 128, so silence is
// 0x80 there and zero bytes in the other forms; 0xC0 is (192 - 128) / 128 = 0.5. The lambda turns
// the case names into test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, WavFormats,
    ::testing::Values(FormatCase{"Pcm8", 1, 8, Bytes({0x00, 0x80, 0xC0})},
                      FormatCase{"Pcm16", 1, 16, Bytes({0x00, 0x80, 0x00, 0x00, 0x00, 0x40})},
                      FormatCase{"Pcm24", 1, 24, Bytes({0x00, 0x00, 0x80, 0, 0, 0, 0x00, 0x00, 0x40})},
                      FormatCase{"Pcm32", 1, 32, Bytes({0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x40})},
                      FormatCase{"Float32", 3, 32, Bytes({0, 0, 0x80, 0xBF, 0, 0, 0, 0, 0, 0, 0, 0x3F})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavCodec, WhatItWritesReadsBackAndUnknownChunksAreSkipped) {
    // Six values in two channels make three frames. In the last one 2.0 must come back as 1.0 and
    // -3.0 as -1.0, not wrap round to the other sign.
    const std::vector<float> stereo = {0.0f, 0.25f, -0.5f, 1.0f, 2.0f, -3.0f};  // the last two are clamped
    const std::string written = WavCodec::Encode(stereo, 2, 48000);
    std::string error;
    const auto clip = WavCodec::Decode("back", written, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 48000);
    ASSERT_EQ(clip->Frames(), 3u);
    const std::vector<float> expected = {0.0f, 0.25f, -0.5f, 1.0f, 1.0f, -1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(clip->Samples()[i], expected[i], 1e-4f) << i;

    std::string list = "LIST";
    // The chunk size says 3 and leaves out the pad byte. A reader that moved on by 3 instead of 4
    // would start the next chunk one byte early and miss the data.
    Put(list, 3, 4);
    list += "abc";
    list.push_back('\0');  // an odd chunk is padded to an even length
    const auto withList = WavCodec::Decode("list", File(1, 1, 8000, 16, Bytes({0, 0x40}), list), &error);
    ASSERT_NE(withList, nullptr) << error;
    EXPECT_NEAR(withList->Samples()[0], 0.5f, 1e-4f);
}

TEST(WavCodec, RefusesDamagedAndUnsupportedFiles) {
    const std::string pcm = Bytes({0, 0x40, 0, 0x40});
    std::string truncated = File(1, 1, 8000, 16, pcm);
    // The data chunk still claims 4 bytes but only 2 remain.
    truncated.resize(truncated.size() - 2);
    std::string noData = File(1, 1, 8000, 16, pcm);
    // The new tag is as long as the old one, so the chunks still line up and the sound data is
    // simply not found.
    noData.replace(noData.find("data"), 4, "junk");
    std::string dataFirst = "RIFF";
    // WAVE, data and the chunk size take 4 bytes each, so the RIFF size is 12 and only the order
    // of the chunks is wrong.
    Put(dataFirst, 12, 4);
    dataFirst += "WAVEdata";
    Put(dataFirst, 0, 4);
    std::string formatOnly = File(1, 1, 8000, 16, "");
    // Cutting at the data tag leaves a whole format chunk with nothing after it.
    formatOnly.resize(formatOnly.find("data"));
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // The messages are compared in full, so rewording one in the codec means changing it here. The
    // last case is just over the limit: 1202 bytes of 16-bit mono are 601 frames, which at 1 frame
    // per second last 601 seconds.
    const Case cases[] = {
        {"empty", "", "not a WAVE file"},
        {"text", "hello, this is not a sound", "not a WAVE file"},
        {"ADPCM", File(2, 1, 8000, 4, pcm),
         "unsupported sample format (encoding 2, 4 bits); expected PCM of 8 to 32 bits or 32-bit float"},
        {"12-bit PCM", File(1, 1, 8000, 12, pcm),
         "unsupported sample format (encoding 1, 12 bits); expected PCM of 8 to 32 bits or 32-bit float"},
        {"no channels", File(1, 0, 8000, 16, pcm), "0 channels; expected 1 or 2"},
        {"six channels", File(1, 6, 8000, 16, pcm), "6 channels; expected 1 or 2"},
        {"no rate", File(1, 1, 0, 16, pcm), "sample rate 0 is out of range"},
        {"truncated", truncated, "the \"data\" chunk runs past the end of the file"},
        {"no data", noData, "no sound data"},
        {"data before format", dataFirst, "the sound data comes before its format"},
        {"format only", formatOnly, "no sound data"},
        {"too long", File(1, 1, 1, 16, std::string(1202, '\0')), "longer than 600 seconds"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string error;
        EXPECT_EQ(WavCodec::Decode("bad", c.bytes, &error), nullptr) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

}  // namespace
