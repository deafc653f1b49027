// The engine's sound as the game uses it, heard through a file-writing device on the manual clock: effects by
// name start in the frame they are asked for, missing and damaged sounds are reported once, music loops and
// changes with a fade, and the player's volume, music volume and mute are kept as preferences.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavCodec.h"
#include "engine/audio/WavFileAudioDevice.h"
#include "engine/core/FileSystem.h"
#include "engine/core/PreferenceStore.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::AudioSystem;

// WriteSound encodes the clips at this same rate, so an index into a clip maps straight to a frame
// in the recording.
constexpr int kDeviceRate = 8000;  // frames per second of the test device: 160 per 0.02 s frame

// Gives each test its own engine setup with three short mono sounds and a device that records what
// is mixed. Time advances only through StepFrames, so a test can name the exact recorded frame
// where a sound must begin or end.
class AudioSystemTest : public NorixTest::EngineFixture {
protected:
    // The base set-up comes first because the engine and data folder are used right after it. The
    // sounds folder must exist before WriteSound, which does not create it.
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().GetSubsystem<Norix::AssetDatabase>().SetDataRoot(DataDir());
        std::filesystem::create_directories(DataDir() / "sounds");
        WriteSound("beep", std::vector<float>(400, 0.5f));  // 0.05 s at 8000 Hz
        WriteSound("hum", std::vector<float>(80, 0.25f));
        WriteSound("drone", std::vector<float>(80, -0.25f));
        auto device = std::make_unique<Norix::WavFileAudioDevice>(RecordingPath(), kDeviceRate);
        // The raw pointer is taken before the move, since the audio system owns the device
        // afterwards. Read it only while that device is installed.
        recording = device.get();
        Audio().SetDevice(std::move(device));
    }

    // Writes one mono clip under the name that PlayEffect and PlayMusic look up. Binary mode
    // matters: text mode on Windows would change bytes that look like newlines and damage the
    // file.
    void WriteSound(const std::string& name, const std::vector<float>& samples) const {
        std::ofstream(DataDir() / "sounds" / (name + ".wav"), std::ios::binary)
            << Norix::WavCodec::Encode(samples, 1, kDeviceRate);
    }
    std::string RecordingPath() const { return (DataDir() / "heard.wav").string(); }
    AudioSystem& Audio() { return AudioSystem::Of(GetEngine()); }
    // The left channel of what has been heard so far.
    std::vector<float> Heard() const {
        // Recorded() interleaves left and right, so the loop takes every second value: one step
        // adds 320 values there and 160 here.
        std::vector<float> left;
        for (std::size_t i = 0; i < recording->Recorded().size(); i += 2)
            left.push_back(recording->Recorded()[i]);
        return left;
    }

    Norix::WavFileAudioDevice* recording = nullptr;
};

TEST_F(AudioSystemTest, AnEffectStartsInTheFrameItIsAskedForAndPlaysOnce) {
    // Three steps are 480 frames, so index 479 is the last one before the request and 480 the
    // first that may sound.
    StepFrames(3);
    ASSERT_TRUE(Audio().PlayEffect("beep", 0.5f));
    StepFrames(3);
    const std::vector<float> heard = Heard();
    ASSERT_EQ(heard.size(), 6u * 160u);
    EXPECT_EQ(heard[479], 0.0f) << "silence before it was asked for";
    // The clip holds 0.5 and is asked for at volume 0.5, giving 0.25. Its 400 frames fill indexes
    // 480 to 879.
    EXPECT_NEAR(heard[480], 0.25f, 1e-3f);
    EXPECT_NEAR(heard[480 + 399], 0.25f, 1e-3f);
    EXPECT_EQ(heard[480 + 400], 0.0f) << "once, for its length";

    // The file written holds the same.
    ASSERT_TRUE(recording->Close());
    std::string error;
    const auto file = Norix::WavCodec::Decode("heard", Norix::FileSystem::ReadText(RecordingPath()), &error);
    ASSERT_NE(file, nullptr) << error;
    EXPECT_EQ(file->Channels(), 2);
    EXPECT_EQ(file->Frames(), 6u * 160u);
    // Index 481 * 2 + 1 is the right channel of frame 481, so this also shows that a mono clip
    // reaches both sides.
    EXPECT_NEAR(file->Samples()[481 * 2 + 1], 0.25f, 1e-3f);
}

TEST_F(AudioSystemTest, MissingAndDamagedSoundsAreReportedOnceAndPlayNothing) {
    // The RIFF and WAVE marks are there but no format chunk follows, so the refusal comes from the
    // chunk search and not from the file-type check.
    std::ofstream(DataDir() / "sounds" / "broken.wav") << "RIFF....WAVEjunk";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Audio().PlayEffect("nothing"));
        EXPECT_FALSE(Audio().PlayEffect("broken"));
        EXPECT_FALSE(Audio().PlayMusic("../outside"));
    }
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning,
                           "Sound \"nothing\" cannot be played: Data file \"sounds/nothing.wav\": file not found"),
              1u);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning,
                           "Sound \"broken\" (\"sounds/broken.wav\") cannot be played: no format chunk"),
              1u);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning,
                           "Sound \"../outside\" cannot be played: Data file \"../outside\": path must stay "
                           "inside the data root"),
              1u);
    // Nine failed requests leave three warnings in total, one for each name, so repeats add
    // nothing and no other warning slips in.
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning), 3u);
    StepFrames(2);
    for (float sample : Heard())
        EXPECT_EQ(sample, 0.0f);
}

TEST_F(AudioSystemTest, MusicLoopsAndATrackChangeCrossFades) {
    // At full music volume the recording shows the clips' own values; the default of 0.5 would
    // halve them.
    Audio().SetMusicVolume(1.0f);
    ASSERT_TRUE(Audio().PlayMusic("hum", 0.0f));
    StepFrames(5);  // 800 frames of a clip 80 long
    std::vector<float> heard = Heard();
    EXPECT_NEAR(heard[790], 0.25f, 1e-3f);
    EXPECT_TRUE(Audio().PlayMusic("hum"));  // already playing: it goes on
    // The fade takes 0.1 * 8000 = 800 frames, or five steps. The ten steps that follow cover it
    // and leave 800 frames of the new track alone.
    ASSERT_TRUE(Audio().PlayMusic("drone", 0.1f));  // 800 frames of fade
    StepFrames(10);
    heard = Heard();
    // Frame 1200 is 400 into the fade, where both tracks are at equal weight: 0.5 * 0.25 + 0.5 *
    // -0.25 = 0.
    EXPECT_NEAR(heard[800 + 400], 0.0f, 0.02f) << "half way, the two cancel";
    EXPECT_NEAR(heard.back(), -0.25f, 1e-3f);
    Audio().StopMusic(0.0f);
    StepFrames(1);
    EXPECT_NEAR(Heard().back(), 0.0f, 1e-6f);
}

TEST_F(AudioSystemTest, VolumeMusicVolumeAndMuteAreKeptAsPreferences) {
    Audio().SetVolume(0.3f);
    Audio().SetMusicVolume(0.6f);
    Audio().SetMuted(true);
    auto& preferences = Norix::PreferenceStore::Shared();
    EXPECT_FLOAT_EQ(preferences.GetFloat(AudioSystem::kVolumeKey), 0.3f);
    EXPECT_FLOAT_EQ(preferences.GetFloat(AudioSystem::kMusicVolumeKey), 0.6f);
    EXPECT_EQ(preferences.GetInt(AudioSystem::kMutedKey), 1);

    Audio().PlayEffect("beep");
    StepFrames(2);
    for (float sample : Heard())
        EXPECT_EQ(sample, 0.0f) << "muted";

    // A second engine in the same process stands for a restart: it shares nothing with the first
    // but the preference store, so the values must come from there.
    Norix::Engine later;  // the next run reads them back
    AudioSystem& again = AudioSystem::Of(later);
    EXPECT_FLOAT_EQ(again.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(again.MusicVolume(), 0.6f);
    EXPECT_TRUE(again.Muted());
}

TEST_F(AudioSystemTest, DamagedPreferencesFallBackToTheDefaultsWithAWarning) {
    auto& preferences = Norix::PreferenceStore::Shared();
    // One value has the right type but is out of range, the other two are strings under number
    // keys. Each falls back on its own, without spoiling the others.
    preferences.SetFloat(AudioSystem::kVolumeKey, 7.0f);
    preferences.SetString(AudioSystem::kMusicVolumeKey, "loud");
    preferences.SetString(AudioSystem::kMutedKey, "yes");
    Norix::Engine later;
    AudioSystem& audio = AudioSystem::Of(later);
    EXPECT_FLOAT_EQ(audio.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), AudioSystem::kDefaultMusicVolume);
    EXPECT_FALSE(audio.Muted());
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning,
                           "Preference Norix.Audio.Volume is not a volume from 0 to 1; using 1"),
              1u);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning,
                           "Preference Norix.Audio.MusicVolume is not a volume from 0 to 1; using 0.5"),
              1u);
}

TEST_F(AudioSystemTest, WithoutADeviceSoundGoesNowhereAndTimeStillPasses) {
    Audio().SetDevice(nullptr);
    // Clearing the device installs a silent one instead of leaving none, so Device() still has an
    // object to return. The test reads this one from here on, not `recording`.
    auto* null = dynamic_cast<Norix::NullAudioDevice*>(&Audio().Device());
    ASSERT_NE(null, nullptr);
    Audio().PlayEffect("beep");
    StepFrames(5);
    // The silent device runs at 48000 frames per second, so a 0.02 s step passes 960 and five pass
    // 4800. That is 0.1 s, longer than the 0.05 s beep.
    EXPECT_EQ(null->FramesPassed(), 5u * 48000u / 50u);
    EXPECT_EQ(Audio().Mixer().ActiveVoices(), 0u) << "the effect has played out";
}

}  // namespace
