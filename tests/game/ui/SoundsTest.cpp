// The screens' sounds as a player hears them, recorded through the file device on the manual clock: a tapped
// button taps in the frame of the tap, the completion screen comes with its fanfare, and the HUD's sound
// button mutes and unmutes everything, kept as a preference that the next level's HUD shows.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PauseButton.h"
#include "game/ui/SoundToggle.h"
#include "tests/game/state/SteadySounds.h"
#include "tests/game/ui/ScreensFixture.h"

namespace UiTest {
namespace {

using Tractor::GameState;
using Tractor::UI::SoundToggle;

class ScreenSoundsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        recording = std::make_unique<NorixTest::SoundRecording>(GetEngine(), DataDir());
        sounds = &SoundTest::SteadySounds(GetEngine());
        RegisterHub();
        RegisterLevelIndex(3);
        MakeScreens();
        StepFrames(1);
        ASSERT_NE(Hud(), nullptr);
    }

    // A finger's press on the middle of `component`'s rect, and its release a frame later.
    void Tap(const Norix::Component& component) {
        const Norix::Vec2 at = component.GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter();
        Norix::Input& input = GetEngine().GetSubsystem<Norix::Input>();
        input.QueuePointerDown(1, at);
        StepFrames(1);
        input.QueuePointerUp(1, at);
        StepFrames(1);
    }
    SoundToggle& SoundButton() const {
        auto* toggle = Hud()->GetSceneObject().GetComponentInChildren<SoundToggle>();
        if (!toggle)
            throw std::runtime_error("the HUD has no sound button");
        return *toggle;
    }
    // Where the next sound played in this frame starts: every sound asked for before the frame's mixing
    // starts at the first sample the frame mixes.
    std::size_t Now() const { return recording->Heard(); }

    std::unique_ptr<NorixTest::SoundRecording> recording;
    Tractor::GameSounds* sounds = nullptr;
};

TEST_F(ScreenSoundsTest, ATappedButtonTapsInTheFrameOfTheTap) {
    auto* pause = Hud()->GetSceneObject().GetComponentInChildren<Tractor::UI::PauseButton>();
    ASSERT_NE(pause, nullptr);
    std::size_t clickedAt = 0;
    auto clicked =
        pause->GetSceneObject().GetComponent<Norix::Button>()->onClick.Connect([&] { clickedAt = Now(); });
    StepFrames(3);

    Tap(*pause);
    StepFrames(2);

    ASSERT_GT(clickedAt, 0u);
    EXPECT_TRUE(recording->SilentBetween(0, clickedAt)) << "the press alone made a sound";
    EXPECT_EQ(recording->StartOf(sounds->tap.name, sounds->tap.volume), static_cast<long>(clickedAt));
}

TEST_F(ScreenSoundsTest, TheCompletionScreenComesWithItsFanfare) {
    StepFrames(3);
    const std::size_t shownAt = Now();
    hub->ChangeGameState(GameState::Complete);
    ASSERT_NE(Completion(), nullptr);
    StepFrames(3);
    EXPECT_EQ(recording->StartOf(sounds->completion.name, sounds->completion.volume),
              static_cast<long>(shownAt));
}

TEST_F(ScreenSoundsTest, TheSoundButtonMutesEverythingKeptAsAPreferenceThatTheNextHudShows) {
    Norix::AudioSystem& audio = Norix::AudioSystem::Of(GetEngine());
    ASSERT_FALSE(audio.Muted());
    ASSERT_TRUE(SoundButton().icon);
    EXPECT_EQ(SoundButton().icon->Sprite(), SoundButton().onSprite);

    Tap(SoundButton());
    EXPECT_TRUE(audio.Muted());
    EXPECT_EQ(SoundButton().icon->Sprite(), SoundButton().offSprite);
    EXPECT_EQ(Norix::PreferenceStore::Shared().GetInt(Norix::AudioSystem::kMutedKey), 1);
    StepFrames(3);  // the tap's own sound dies away in the mute's short ramp
    const std::size_t quiet = Now();
    Tractor::GameAudio::Of(GetEngine()).Play(&Tractor::GameSounds::sale);
    StepFrames(5);
    EXPECT_TRUE(recording->SilentBetween(quiet, Now())) << "a sale was heard while muted";

    // The next level's HUD shows the choice.
    hub->ChangeGameState(GameState::Complete);
    hub->ChangeGameState(GameState::Game);
    StepFrames(1);
    EXPECT_EQ(SoundButton().icon->Sprite(), SoundButton().offSprite);
    Tap(SoundButton());
    EXPECT_FALSE(audio.Muted());
    EXPECT_EQ(SoundButton().icon->Sprite(), SoundButton().onSprite);
    EXPECT_EQ(Norix::PreferenceStore::Shared().GetInt(Norix::AudioSystem::kMutedKey), 0);
}

}  // namespace
}  // namespace UiTest
