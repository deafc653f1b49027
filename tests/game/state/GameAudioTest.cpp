// The game's sound list as shipped, and a game that cannot read it: silent, told once, never stopped.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/AssetDatabase.h"
#include "game/state/GameAudio.h"
#include "tests/game/state/SteadySounds.h"
#include "tests/support/EngineFixture.h"

namespace Tractor {
namespace {

// Exercises the engine's GameAudio from its sound list to the samples that come out. One test
// reads the shipped list and resolves its cues to clips; the other two start a SoundRecording
// first, trigger sounds, step frames and then search what was heard. The frames must be stepped
// before the search, because sound reaches the recording as time advances.
class GameAudioTest : public NorixTest::EngineFixture {
protected:
    GameAudio& Audio() { return GameAudio::Of(GetEngine()); }
};

TEST_F(GameAudioTest, TheShippedListNamesASoundForEveryMomentAndEachOneLoads) {
    const GameSounds* sounds = Audio().Sounds();
    ASSERT_NE(sounds, nullptr);
    for (const SoundCue* cue : {&sounds->hit, &sounds->stageFall, &sounds->pickup, &sounds->sale,
                                &sounds->upgrade, &sounds->completion, &sounds->explosion, &sounds->tap}) {
        ASSERT_FALSE(cue->name.empty());
        EXPECT_NE(Norix::AudioSystem::Of(GetEngine()).Clip(cue->name), nullptr) << cue->name;
        EXPECT_GT(cue->volume, 0.0f) << cue->name;
        EXPECT_LE(cue->volume, 1.0f) << cue->name;
    }
    EXPECT_NE(Norix::AudioSystem::Of(GetEngine()).Clip(sounds->music), nullptr);
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

TEST_F(GameAudioTest, AMomentPlaysItsSoundInTheFrameItHappens) {
    NorixTest::SoundRecording recording(GetEngine(), DataDir());
    const GameSounds& sounds = SoundTest::SteadySounds(GetEngine());
    StepFrames(2);
    // The number of samples heard so far is the index of the first sample of the next frame, so a
    // sound played now must start exactly there.
    const std::size_t before = recording.Heard();
    Audio().Play(&GameSounds::hit);
    StepFrames(3);
    EXPECT_TRUE(recording.SilentBetween(0, before));
    EXPECT_EQ(recording.StartOf(sounds.hit.name, sounds.hit.volume), static_cast<long>(before));
    EXPECT_EQ(recording.StartOf(sounds.sale.name, sounds.sale.volume), -1) << "any sound would pass";
}

TEST_F(GameAudioTest, WithoutItsSoundListTheGameIsSilentAndSaysSoOnce) {
    // The data root moves before the first use of Audio(), so the list is looked for in a
    // directory that does not hold it.
    GetEngine().GetSubsystem<Norix::AssetDatabase>().SetDataRoot(DataDir());
    NorixTest::SoundRecording recording(GetEngine(), DataDir());
    Audio().StartMusic();
    Audio().Play(&GameSounds::hit);
    Audio().Play(&GameSounds::sale);
    StepFrames(5);

    EXPECT_EQ(Audio().Sounds(), nullptr);
    EXPECT_TRUE(recording.SilentBetween(0, recording.Heard()));
    const auto warnings = Logs().Messages(Norix::LogLevel::Warning);
    // Starting the music, two plays and the call to Sounds() each need the list, yet a single
    // warning may result.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("configs/sounds.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("the game plays no sounds"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace Tractor
