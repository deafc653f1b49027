// Mixing voices into stereo: what a listener would hear from levels, channels, speed, loops, fades, the
// buses, mute and many sounds at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using Norix::AudioBus;
using Norix::AudioClip;
using Norix::AudioMixer;
using Norix::PlayOptions;

// Plays synthetic clips through an AudioMixer and checks the mixed samples by number. Constant
// clips turn volumes, fades and sums into plain arithmetic, while ramps show how far playback has
// got. The Mix helper returns interleaved stereo, and successive calls on one mixer continue the
// same voices, so tests change settings between calls and look at the next block. At this rate one
// frame is one millisecond: 0.05 s is 50 frames. The last suite compares mixing with Advance,
// which moves time on without output.
constexpr int kRate = 1000;  // output frames per second: round numbers of frames

// A clip holding `value` for `frames` frames.
std::shared_ptr<const AudioClip> Constant(float value, std::size_t frames, int rate = kRate) {
    // One channel, so the number of samples is also the number of frames.
    return std::make_shared<AudioClip>("constant", rate, 1, std::vector<float>(frames, value));
}

// Rises from 0 to just under 1, so a sample's value tells the position in the clip: 0.5 is the
// middle. Only the first sample is 0, which lets silence mark the end.
std::shared_ptr<const AudioClip> Ramp(std::size_t frames, int rate = kRate) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_shared<AudioClip>("ramp", rate, 1, std::move(samples));
}

// `frames` stereo frames mixed.
std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Mix(out, kRate);
    return out;
}

// Samples alternate left and right: frame 10 is out[20], and its right side is out[21].
float Left(const std::vector<float>& out, std::size_t frame) {
    return out[frame * 2];
}

TEST(AudioMixer, VoicesAddAtTheirVolumeInBothChannelsAndEndWithTheirClip) {
    AudioMixer mixer;
    // 0.4 at volume 0.5 gives 0.2; the second clip adds 0.2 at full volume, so the first 50 frames
    // hold 0.4. From then until frame 100 only the first clip's 0.2 remains.
    mixer.Play(Constant(0.4f, 100), PlayOptions{.volume = 0.5f});
    mixer.Play(Constant(0.2f, 50));
    const auto out = Mix(mixer, 200);
    EXPECT_NEAR(Left(out, 10), 0.4f, 1e-5f);
    EXPECT_NEAR(out[21], 0.4f, 1e-5f) << "the right channel too";
    EXPECT_NEAR(Left(out, 70), 0.2f, 1e-5f) << "the short one has ended";
    EXPECT_EQ(Left(out, 150), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(AudioMixer, StereoClipsKeepTheirSides) {
    AudioMixer mixer;
    // Four samples in two channels are two frames, so out[4], the left side of frame 2, is already
    // silent.
    mixer.Play(std::make_shared<AudioClip>("sides", kRate, 2, std::vector<float>{0.3f, -0.2f, 0.3f, -0.2f}));
    const auto out = Mix(mixer, 4);
    EXPECT_NEAR(out[0], 0.3f, 1e-5f);
    EXPECT_NEAR(out[1], -0.2f, 1e-5f);
    EXPECT_EQ(out[4], 0.0f);
}

TEST(AudioMixer, PitchAndTheClipsOwnRateSetTheSpeed) {
    struct Case {
        const char* name;
        int clipRate;
        float pitch;
        std::size_t framesHeard;
    };
    // Frames heard are the clip's frames times kRate / clipRate, divided by the pitch: 100 at
    // pitch 2 gives 50, and 100 recorded at 500 a second gives 200.
    const Case cases[] = {
        {"as recorded", kRate, 1.0f, 100},
        {"an octave up", kRate, 2.0f, 50},
        {"an octave down", kRate, 0.5f, 200},
        {"recorded at half the rate", kRate / 2, 1.0f, 200},
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.Play(Ramp(100, c.clipRate), PlayOptions{.pitch = c.pitch});
        const auto out = Mix(mixer, 400);
        // Counting starts past the ramp's first sample, which would otherwise look like the end.
        std::size_t heard = 1;  // the ramp starts at 0
        while (heard < 400 && Left(out, heard) > 0.0f)
            ++heard;
        EXPECT_NEAR(static_cast<double>(heard), static_cast<double>(c.framesHeard), 1.0) << c.name;
        // In between samples, the value is interpolated.
        EXPECT_NEAR(Left(out, c.framesHeard / 2), 0.5f, 0.02f) << c.name;
    }
}

TEST(AudioMixer, LoopsRunOnUntilStoppedAndStoppingFades) {
    AudioMixer mixer;
    // Frame 95 of the mix lies in the fourth pass over the 30-frame clip.
    const Norix::VoiceHandle loop = mixer.Play(Constant(0.5f, 30), PlayOptions{.loop = true});
    auto out = Mix(mixer, 100);
    EXPECT_NEAR(Left(out, 95), 0.5f, 1e-5f);
    EXPECT_TRUE(mixer.IsPlaying(loop));

    mixer.Stop(loop, 0.05f);  // 50 frames
    out = Mix(mixer, 100);
    EXPECT_NEAR(Left(out, 0), 0.5f, 0.02f);
    // Halfway through the fade: 0.5 times (1 - 25/50) = 0.25.
    EXPECT_NEAR(Left(out, 25), 0.25f, 0.02f);
    EXPECT_LT(Left(out, 49), 0.02f);
    EXPECT_EQ(Left(out, 60), 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    mixer.Stop(loop);  // a finished voice: nothing
    // A null clip and a clip without frames start no voice; both return the handle 0.
    EXPECT_EQ(mixer.Play(nullptr), 0u);
    EXPECT_EQ(mixer.Play(Constant(1.0f, 0)), 0u);
}

TEST(AudioMixer, AFadeInSpreadsOverSeveralMixes) {
    AudioMixer mixer;
    // The fade takes 200 frames, twice the length of a mix, so its progress must carry over: about
    // half of 0.8 at the end of the first block, all of it at the end of the second.
    mixer.Play(Constant(1.0f, 1000), PlayOptions{.volume = 0.8f, .fadeInSeconds = 0.2f});
    const auto first = Mix(mixer, 100);
    const auto second = Mix(mixer, 100);
    EXPECT_NEAR(Left(first, 0), 0.0f, 0.01f);
    EXPECT_NEAR(Left(first, 99), 0.4f, 0.02f);
    EXPECT_NEAR(Left(second, 99), 0.8f, 0.01f);
}

TEST(AudioMixer, MuteMasterAndBusVolumesRampWithoutClicks) {
    AudioMixer mixer;
    mixer.Play(Constant(0.5f, 2000), PlayOptions{.loop = true});
    mixer.Play(Constant(0.25f, 2000), PlayOptions{.loop = true, .bus = AudioBus::Music});
    // Lets the voices sound at their full sum of 0.75 before muting, so that the ramp has a level
    // to start from.
    Mix(mixer, 50);
    mixer.SetMuted(true);
    auto out = Mix(mixer, 50);
    EXPECT_GT(Left(out, 0), 0.6f) << "the ramp begins where the sound was";
    EXPECT_EQ(Left(out, 20), 0.0f) << "silent after the ramp";
    mixer.SetMuted(false);
    mixer.SetMasterVolume(0.5f);
    mixer.SetBusVolume(AudioBus::Music, 0.0f);
    // This block is discarded: it gives the three changes time to finish ramping. After it, 0.5 at
    // half master is 0.25, and the music adds nothing.
    Mix(mixer, 50);
    out = Mix(mixer, 50);
    EXPECT_NEAR(Left(out, 10), 0.25f, 1e-4f) << "effects at half, music silent";
    EXPECT_FLOAT_EQ(mixer.BusVolume(AudioBus::Music), 0.0f);
    // Volumes above 1 are cut to 1, and NaN becomes 0 rather than spreading into the samples.
    mixer.SetMasterVolume(7.0f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1.0f);
    mixer.SetBusVolume(AudioBus::Effects, std::nanf(""));
    EXPECT_FLOAT_EQ(mixer.BusVolume(AudioBus::Effects), 0.0f);
}

TEST(AudioMixer, ManySoundsAtOnceStayInRangeAndShareTheVoices) {
    AudioMixer mixer;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    // Each voice gets its own clip, because repeated plays of one clip would meet the per-clip
    // limit before the overall one.
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices + 6; ++i) {
        clips.push_back(Constant(0.9f, 500));
        mixer.Play(clips.back());
    }
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    const auto out = Mix(mixer, 10);
    // The voices of 0.9 add up to far more than 1, so each sample must sit just under the limit.
    for (float sample : out) {
        EXPECT_LE(std::abs(sample), 1.0f);
        EXPECT_GT(sample, 0.99f) << "limited, not wrapped or silenced";
    }
}

// Rapid hits of one sound take over their own oldest voice rather than every voice there is.
TEST(AudioMixer, OneClipHoldsAtMostItsShareOfVoices) {
    AudioMixer mixer;
    const auto hit = Constant(0.1f, 500);
    std::vector<Norix::VoiceHandle> hits;
    // Seven plays compete for the clip's share; the checks find 0 and 2 replaced and 3 and 6
    // alive, so the oldest give way first. A replaced voice's handle reports not playing.
    for (int i = 0; i < 7; ++i)
        hits.push_back(mixer.Play(hit));
    // Same name, length and samples but another clip object, so it is counted apart and takes
    // nothing from the hits.
    const Norix::VoiceHandle other = mixer.Play(Constant(0.1f, 500));
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoicesPerClip + 1);
    EXPECT_FALSE(mixer.IsPlaying(hits[0]));
    EXPECT_FALSE(mixer.IsPlaying(hits[2]));
    EXPECT_TRUE(mixer.IsPlaying(hits[3]));
    EXPECT_TRUE(mixer.IsPlaying(hits[6]));
    EXPECT_TRUE(mixer.IsPlaying(other));
}

// Letting frames pass unheard ends voices in the same mix as hearing them would: a device that plays nothing
// keeps the game's sounds on time.
struct UnheardCase {
    const char* name;
    std::size_t frames;  // of the clip
    PlayOptions options;
    int stopAtChunk;  // -1: never stopped
    float stopFade;
};

// GoogleTest runs the test below once for every UnheardCase in the list after it.
class AudioMixerUnheard : public testing::TestWithParam<UnheardCase> {};

// Two mixers get the same clip, options and stops. One mixes each chunk, the other merely advances
// by as many frames, and their voices must agree after every chunk, not just at the end.
TEST_P(AudioMixerUnheard, EndsVoicesInTheSameMixAsHearingThem) {
    const UnheardCase& c = GetParam();
    AudioMixer heard;
    AudioMixer unheard;
    const auto clip = Constant(0.5f, c.frames);
    const auto heardVoice = heard.Play(clip, c.options);
    const auto unheardVoice = unheard.Play(clip, c.options);
    constexpr std::size_t kChunk = 40;
    for (int chunk = 0; chunk < 20; ++chunk) {
        // Both stops come before the chunk is processed, so a fade starts at the same frame in
        // both mixers; stopping at chunk 3 means frame 120.
        if (chunk == c.stopAtChunk) {
            heard.Stop(heardVoice, c.stopFade);
            unheard.Stop(unheardVoice, c.stopFade);
        }
        Mix(heard, kChunk);
        unheard.Advance(kChunk, kRate);
        ASSERT_EQ(unheard.IsPlaying(unheardVoice), heard.IsPlaying(heardVoice))
            << c.name << ", chunk " << chunk;
    }
}

// Chunks are 40 frames long: 250 frames end inside the seventh chunk, while 240 end exactly with
// the sixth, where an off-by-one would show. At pitch 2, 300 frames last 150. The last case stops
// at frame 80, while its 200-frame fade-in is still running.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMixerUnheard,
    testing::Values(UnheardCase{"a clip ending inside a mix", 250, {}, -1, 0.0f},
                    UnheardCase{"a clip ending with a mix", 240, {}, -1, 0.0f},
                    UnheardCase{"twice as fast", 300, PlayOptions{.pitch = 2.0f}, -1, 0.0f},
                    UnheardCase{"a loop stopped with a fade", 100, PlayOptions{.loop = true}, 3, 0.1f},
                    UnheardCase{"a loop cut", 100, PlayOptions{.loop = true}, 5, 0.0f},
                    UnheardCase{"faded in, then stopped", 2000, PlayOptions{.fadeInSeconds = 0.2f}, 2,
                                0.05f}),
    [](const testing::TestParamInfo<UnheardCase>& info) {
        std::string name = info.param.name;
        // GoogleTest doesn't accept spaces or commas in test names, so "a loop cut" becomes
        // "a_loop_cut". The cast is needed because isalnum is undefined for negative char values.
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

}  // namespace
