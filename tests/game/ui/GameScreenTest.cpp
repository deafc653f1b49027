// The HUD as the player sees it: the body's count over its capacity and its bar, the full flash once per full
// state, the flashes' timings on the manual clock, the level progress bar, the coin counter counting up, and
// coins flying in from the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/PauseRequest.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/PauseButton.h"
#include "tests/game/ui/ScreensFixture.h"

namespace UiTest {
namespace {

using Tractor::UI::GameScreen;

// Plays the level's events into the hub and reads the answer off the HUD's texts, bars and images.
// Some answers come within the call, such as the progress bar and a falling coin count; others are
// read after frames stepped on the manual clock, where one frame is 0.02 s. The hub is registered
// before the screens are made, and one frame passes before the HUD is looked up. Each test starts
// from a new HUD, so its first AddCoinsNumber is the level's starting total and not a gain.
class GameScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterHub();
        MakeScreens();
        StepFrames(1);
        hud = Hud();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use hud
        // without checking it.
        ASSERT_NE(hud, nullptr);
    }

    // Reads the object's own switch, whatever the state of its parents.
    bool FullShown() const { return hud->fullIndicator->GetSceneObject().ActiveSelf(); }
    // Reads x alone, which stands for the whole scale as long as the image is scaled evenly.
    float Scale(const Norix::Image& image) const {
        return image.GetSceneObject().GetTransform().LocalScale().x;
    }

    GameScreen* hud = nullptr;
};

struct CapacityCase {
    const char* name;
    int count, capacity;
    std::string text;
    float fill;
    bool full;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const CapacityCase& c, std::ostream* out) {
    *out << c.name;
}

class CapacityTest : public GameScreenTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CapacityTest, TextBarAndFullFlash) {
    // Capacity goes first; with the count first, 3 would for a moment stand against the capacity
    // of 0 and count as full.
    hub->HandleBodyCapacityChanged(GetParam().capacity);
    hub->ChangeContainedResourceNumber(GetParam().count);
    StepFrames(1);
    EXPECT_EQ(hud->capacityText->Text(), GetParam().text);
    EXPECT_FLOAT_EQ(hud->capacityProgressFill->FillAmount(), GetParam().fill);
    EXPECT_EQ(FullShown(), GetParam().full);
}

// The fill is count over capacity, 3 / 10 = 0.3. A capacity of 0 can't be divided by, so the last
// two rows fix the result: anything held counts as full, nothing held as empty.
INSTANTIATE_TEST_SUITE_P(Table, CapacityTest,
                         ::testing::Values(CapacityCase{"ThreeOfTen", 3, 10, "3/10", 0.3f, false},
                                           CapacityCase{"TenOfTen", 10, 10, "10/10", 1.0f, true},
                                           CapacityCase{"SomeOfNoneIsFull", 4, 0, "4/0", 1.0f, true},
                                           CapacityCase{"NoneOfNoneIsNotFull", 0, 0, "0/0", 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreenTest, TheFullFlashPlaysOncePerFullStateAndAgainAfterTheBodyHasRoom) {
    hub->HandleBodyCapacityChanged(10);
    hub->ChangeContainedResourceNumber(10);
    StepFrames(1);
    EXPECT_TRUE(FullShown());
    // A flash lasts about 1.35 s, so it is over after 1.5 s.
    StepSeconds(1.5f);
    EXPECT_FALSE(FullShown());

    hub->HandleBodyCapacityChanged(10);  // the same full state told again
    StepFrames(1);
    EXPECT_FALSE(FullShown());

    // Dropping to 9 ends the full state and 10 begins a new one. No frame lies between them, so
    // the HUD has to react to each change and can't just compare the counts from frame to frame.
    hub->ChangeContainedResourceNumber(9);
    hub->ChangeContainedResourceNumber(10);
    StepFrames(1);
    EXPECT_TRUE(FullShown());
}

TEST_F(GameScreenTest, TheFullBadgePulsesForAsLongAsTheBodyStaysFull) {
    ASSERT_TRUE(hud->fullBadge);
    Norix::SceneObject& badge = hud->fullBadge->GetSceneObject();
    EXPECT_FALSE(badge.ActiveSelf());
    hub->HandleBodyCapacityChanged(10);
    hub->ChangeContainedResourceNumber(10);

    // Both start beyond the pulse's range, so the first frame replaces them.
    float smallest = 10.0f, largest = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {  // three seconds, long after the full flash has gone
        StepFrames(1);
        ASSERT_TRUE(badge.ActiveSelf()) << "frame " << frame;
        smallest = std::min(smallest, Scale(*hud->fullBadge));
        largest = std::max(largest, Scale(*hud->fullBadge));
    }
    // The tolerance allows for frames that fall just beside the turning points of the pulse.
    EXPECT_NEAR(smallest, 1.0f, 0.01f);
    EXPECT_NEAR(largest, GameScreen::kBadgePulseScale, 0.01f);

    hub->HandleBodyCapacityChanged(10);  // the same full state told again keeps it pulsing
    StepFrames(1);
    EXPECT_TRUE(badge.ActiveSelf());
    hub->ChangeContainedResourceNumber(9);
    StepFrames(1);
    EXPECT_FALSE(badge.ActiveSelf());
    // Hiding the badge also puts its scale back, so the next full state doesn't start from the
    // middle of a pulse.
    EXPECT_EQ(Scale(*hud->fullBadge), 1.0f);
    StepFrames(20);
    EXPECT_EQ(Scale(*hud->fullBadge), 1.0f) << "the pulse goes on while the badge is hidden";
}

TEST_F(GameScreenTest, AFlashPopsUpHoldsAndFadesOnTheClock) {
    const Norix::Image& flash = *hud->newLevelIndicator;
    EXPECT_FALSE(flash.GetSceneObject().ActiveSelf());
    hub->NewLevelUnlockedInvoke();
    struct Sample {
        float at;  // seconds into the flash
        float scale;
        float alpha;
    };
    // The default ease (OutQuad) from scale and alpha 0: one frame in, the pop is at 1.25 * OutQuad(0.05) and
    // the fade at OutQuad(0.1); halfway through the pop the scale is 1.25 * 0.75.
    const Sample samples[] = {{0.02f, 0.121875f, 0.19f}, {0.2f, 0.9375f, 1.0f}, {0.4f, 1.25f, 1.0f},
                              {0.6f, 1.0f, 1.0f},        {1.1f, 1.0f, 1.0f},    {1.2f, 1.0f, 1.0f - 0.64f},
                              {1.34f, 1.0f, 0.0016f}};
    float elapsed = 0.0f;
    for (const Sample& sample : samples) {
        // Steps only the time since the last sample, as the sample times count from the start of
        // the flash.
        StepSeconds(sample.at - elapsed);
        elapsed = sample.at;
        EXPECT_TRUE(flash.GetSceneObject().ActiveSelf()) << sample.at;
        EXPECT_NEAR(Scale(flash), sample.scale, 1e-4f) << sample.at;
        EXPECT_NEAR(flash.GetColor().a, sample.alpha, 1e-4f) << sample.at;
    }
    StepFrames(1);  // 1.36 s: the flash has ended
    EXPECT_FALSE(flash.GetSceneObject().ActiveSelf());
    EXPECT_NEAR(flash.GetColor().a, 0.0f, 1e-6f);
}

TEST_F(GameScreenTest, ANewFlashOfTheSameImageIsNotCutShortByTheOneBefore) {
    hub->NewLevelUnlockedInvoke();
    StepFrames(1);
    StepSeconds(1.0f);
    hub->NewLevelUnlockedInvoke();
    StepFrames(1);
    // The first flash is now 1.64 s old and would have ended at 1.35 s; the second is 0.62 s old
    // and in its hold, hence the full alpha below.
    StepSeconds(0.6f);  // past the first flash's end
    const Norix::Image& flash = *hud->newLevelIndicator;
    EXPECT_TRUE(flash.GetSceneObject().ActiveSelf());
    EXPECT_NEAR(flash.GetColor().a, 1.0f, 1e-4f);
    // Brings the second flash to 1.38 s, just past its own end.
    StepSeconds(0.76f);
    EXPECT_FALSE(flash.GetSceneObject().ActiveSelf());
}

TEST_F(GameScreenTest, TheProgressBarShowsTheLevelsProgress) {
    hub->ChangeLevelProgress(0.45f);
    EXPECT_FLOAT_EQ(hud->levelProgressFill->FillAmount(), 0.45f);
    // Progress above 1 is held at a full bar.
    hub->ChangeLevelProgress(1.5f);
    EXPECT_FLOAT_EQ(hud->levelProgressFill->FillAmount(), 1.0f);
}

TEST_F(GameScreenTest, TheCoinCounterShowsTheStartAtOnceCountsUpToARiseAndDropsAtOnce) {
    hub->AddCoinsNumber(1234);
    EXPECT_EQ(hud->coinsText->Text(), "1234");
    hub->AddCoinsNumber(100);
    StepFrames(1);
    StepSeconds(0.2f);
    // About 0.22 s into the count the text must lie strictly between the two totals; the exact
    // number is left open so the test doesn't depend on the easing.
    const int midway = std::stoi(hud->coinsText->Text());
    EXPECT_GT(midway, 1234);
    EXPECT_LT(midway, 1334);
    // At 0.54 s the count has arrived.
    StepSeconds(0.32f);
    EXPECT_EQ(hud->coinsText->Text(), "1334");
    // No frame is stepped after a removal, so the text must change within the call.
    hub->RemoveCoinsNumber(1000);
    EXPECT_EQ(hud->coinsText->Text(), "334");
    hub->RemoveCoinsNumber(400);
    // 334 - 400 = -66: the counter shows a negative total as it is and does not stop at 0.
    EXPECT_EQ(hud->coinsText->Text(), "-66");
}

TEST_F(GameScreenTest, ARiseDuringACountCountsOnFromWhereTheCounterStands) {
    // Even a total of 0 uses up the first call, so the 50 that follows is counted up as a gain.
    hub->AddCoinsNumber(0);
    hub->AddCoinsNumber(50);
    StepFrames(1);
    StepSeconds(0.1f);
    // The first count is still under way at 0.12 s. Its target of 50 must not win over the new
    // target of 100.
    hub->AddCoinsNumber(50);
    StepFrames(1);
    StepSeconds(0.52f);
    EXPECT_EQ(hud->coinsText->Text(), "100");
}

TEST_F(GameScreenTest, CoinsOfASaleFlyFromTheShopToTheCounterButNotTheStartingTotal) {
    Norix::SceneObject& camera = CreateObject("Camera");
    camera.AddComponent<Norix::Camera>();
    Norix::SceneObject& shop = CreateObject("Shop");
    // Ten units along +z puts the shop in front of the camera, which looks that way from the
    // origin.
    shop.GetTransform().SetPosition(Norix::Vec3(2.0f, 0.0f, 10.0f));
    hud->SetCoinsSource(&shop.GetTransform());
    StepFrames(1);

    hub->AddCoinsNumber(500);  // the level's saved total
    EXPECT_EQ(hud->coinsFlight->InFlight(), 0u);
    hub->AddCoinsNumber(5);
    hub->AddCoinsNumber(5);
    // One coin flies for each gain, whatever its amount: two gains of 5 make two coins, while the
    // earned sum is 10 and leaves out the starting 500.
    EXPECT_EQ(hud->coinsFlight->InFlight(), 2u);
    EXPECT_EQ(hud->CoinsEarned(), 10);
    StepFrames(1);
    StepSeconds(0.62f);
    EXPECT_EQ(hud->coinsFlight->InFlight(), 0u);
}

TEST_F(GameScreenTest, TappingThePauseButtonAsksTheFrontEndToPauseAndTheRestOfTheHudLetsTapsThrough) {
    auto* pause = hud->GetSceneObject().GetComponentInChildren<Tractor::UI::PauseButton>();
    ASSERT_NE(pause, nullptr);
    auto& requests = GetEngine().GetSubsystem<Norix::PauseRequest>();
    Norix::Input& input = GetEngine().GetSubsystem<Norix::Input>();
    // Press and release get a frame each, so the input system sees them as two separate steps of
    // one tap.
    const auto tap = [&](Norix::Vec2 at) {
        input.QueuePointerDown(1, at);
        StepFrames(1);
        input.QueuePointerUp(1, at);
        StepFrames(1);
    };
    tap(hud->capacityText->GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter());
    tap(hud->coinsText->GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter());
    // This has to be checked before the button is tapped, or a request raised by the bars could
    // not be told from the button's own.
    EXPECT_FALSE(requests.IsRequested());
    EXPECT_EQ(GetEngine().GetSubsystem<Norix::UiSystem>().Raycast(
                  hud->capacityText->GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter()),
              nullptr)
        << "the bars are no targets: a drag there steers the joystick";
    tap(pause->GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter());
    EXPECT_TRUE(requests.Take());
}

TEST_F(GameScreenTest, AHiddenHudHearsNothing) {
    // The first total appears at once, so no count is running when the HUD is hidden and "10" is a
    // settled text.
    hub->AddCoinsNumber(10);
    hud->GetSceneObject().SetActive(false);
    hub->AddCoinsNumber(10);
    hub->ChangeContainedResourceNumber(3);
    EXPECT_EQ(hud->coinsText->Text(), "10");
    // The hub took the new count, but the text still shows what it held before the HUD was hidden.
    EXPECT_EQ(hud->capacityText->Text(), "0/0");
}

}  // namespace
}  // namespace UiTest
