// The screens controller: the HUD once the level's hub is found, the current screen as the game state
// changes, the completion screen and its button, the repair screen over the HUD, and what it does when level
// data is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/registry/MC.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/repair/RepairScreen.h"
#include "tests/game/ui/ScreensFixture.h"

namespace UiTest {
namespace {

using Tractor::GameState;
using Tractor::UI::GameScreen;
using Tractor::UI::RepairScreen;
using Tractor::UI::ScreenBase;

// Plays the level's part towards a real ScreensController: the tests register a hub, change its
// state or press buttons, then read back the current screen, the screens left under the
// controller's parent, and the log. The controller looks for the hub over the frames after it is
// made, so tests must run a frame before they expect a HUD. Once it follows the hub, changes of
// state take effect within the call, and several tests check the result without another frame.
// Veil timings are stepped in seconds and do need frames.
class ScreensControllerTest : public ScreensFixture {
protected:
    // The controller with its HUD shown, bound to a registered hub.
    void StartWithHud() {
        // The hub is registered first, so the controller's search succeeds in the first frame it
        // runs.
        RegisterHub();
        MakeScreens();
        StepFrames(1);
        // A failed ASSERT leaves this helper only; the calling test would still go on to its next
        // line.
        ASSERT_NE(Hud(), nullptr);
    }
    // The name of the current screen's class, as the log names types ("none" without one).
    std::string CurrentKind() const {
        const ScreenBase* screen = controller->CurrentScreen();
        if (!screen)
            return "none";
        if (dynamic_cast<const GameScreen*>(screen))
            return "GameScreen";
        if (dynamic_cast<const Tractor::UI::CompleteScreen*>(screen))
            return "CompleteScreen";
        if (dynamic_cast<const Tractor::UI::LoadingScreen*>(screen))
            return "LoadingScreen";
        return "other";
    }
    // Screens under the controller's parent (destroyed ones excluded).
    std::vector<std::string> ScreenNames() const {
        std::vector<std::string> names;
        for (const Norix::Transform* child : controller->parent->Children()) {
            // A destroyed child may still be listed, and without this check a replaced screen
            // would be counted beside its successor.
            if (Norix::IsAlive(&child->GetSceneObject()))
                names.push_back(child->GetSceneObject().Name());
        }
        return names;
    }
};

TEST_F(ScreensControllerTest, TheHudShowsUnderTheSafeAreaAsSoonAsTheHubIsFoundAndKeepsItsTemplatesName) {
    MakeScreens();
    // One second is well inside the five-second search, so the hub registered next is still picked
    // up.
    StepSeconds(1.0f);
    EXPECT_EQ(controller->CurrentScreen(), nullptr) << "nothing before the level's hub exists";
    RegisterHub();
    StepFrames(1);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{"GameScreen"});
    EXPECT_EQ(controller->parent->GetSceneObject().Name(), "SafeArea");
    EXPECT_EQ(controller->CurrentGameState(), GameState::Game);
}

TEST_F(ScreensControllerTest, WithoutAHubWithinFiveSecondsNothingIsShownAndALaterHubIsIgnored) {
    MakeScreens();
    // Runs just past the five-second limit of the search, after which the controller has given up
    // and never connects to a hub. The change to Complete below therefore reaches no listener of
    // its own and the current screen stays null.
    StepSeconds(5.2f);
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Warning, "Search term timed out for (Tractor.StateMachine)."));
    RegisterHub();
    StepSeconds(1.0f);
    hub->ChangeGameState(GameState::Complete);
    EXPECT_EQ(controller->CurrentScreen(), nullptr);
}

// What each change of the game state does, from the HUD.
struct StateCase {
    const char* name;
    std::vector<GameState> changes;
    std::string screen;     // the current screen afterwards
    GameState stateAfter;   // the controller's last acted-on state
    bool sameHudAsAtStart;  // the HUD shown at the start is still the current screen
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

class GameStateHandlingTest : public ScreensControllerTest,
                              public ::testing::WithParamInterface<StateCase> {};

TEST_P(GameStateHandlingTest, TheCurrentScreenFollowsTheState) {
    StartWithHud();
    // The completion screen looks the level number up when it is shown; without a source it would
    // log an error.
    RegisterLevelIndex(2);
    // A handle, not a pointer: a new HUD may be made where the destroyed one was.
    const Norix::Ref<GameScreen> first(Hud());
    for (GameState state : GetParam().changes) {
        hub->ChangeGameState(state);
        StepFrames(1);
    }
    EXPECT_EQ(CurrentKind(), GetParam().screen);
    EXPECT_EQ(controller->CurrentGameState(), GetParam().stateAfter);
    // The handle must be tested first. With a completion screen up, Hud() is null, and a dead
    // handle could give null as well, so the comparison alone might pass for "same HUD". In
    // GameAfterCompleteMakesANewHud the first HUD is dead, which makes the left side false
    // whatever address the new one has.
    EXPECT_EQ(first && Hud() == first.Get(), GetParam().sameHudAsAtStart);
    EXPECT_EQ(ScreenNames().size(), 1u) << "the replaced screen is destroyed";
}

// Each list of changes starts from a shown HUD in state Game. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateHandlingTest,
    ::testing::Values(
        StateCase{"GameRepeatedDoesNothing", {GameState::Game}, "GameScreen", GameState::Game, true},
        StateCase{"RepairIsIgnoredAndTheReturnToGameKeepsTheHud",
                  {GameState::Repair, GameState::Game},
                  "GameScreen",
                  GameState::Game,
                  true},
        StateCase{"CompleteShowsTheCompletionScreen",
                  {GameState::Complete},
                  "CompleteScreen",
                  GameState::Complete,
                  false},
        StateCase{"CompleteRepeatedKeepsIt",
                  {GameState::Complete, GameState::Complete},
                  "CompleteScreen",
                  GameState::Complete,
                  false},
        StateCase{"InitializationShowsTheLoadingPicture",
                  {GameState::Initialization},
                  "LoadingScreen",
                  GameState::Initialization,
                  false},
        StateCase{"GameAfterCompleteMakesANewHud",
                  {GameState::Complete, GameState::Game},
                  "GameScreen",
                  GameState::Game,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The text uses the registered number less one: 2 gives "LEVEL 1 COMPLETE". The button does not
// ask for the next level directly; it starts the veil's fall, and the request goes out when the
// fall ends.
TEST_F(ScreensControllerTest,
       TheCompletionScreenNamesTheLevelJustFinishedAndItsButtonAsksOnceTheVeilHasFallen) {
    StartWithHud();
    // The sequencing counts on to the next level as the completion begins.
    RegisterLevelIndex(2);
    int requests = 0;
    auto counting = hub->MoveToNextLevelCallback.Connect([&requests] { ++requests; });
    hub->ChangeGameState(GameState::Complete);
    ASSERT_NE(Completion(), nullptr);
    EXPECT_EQ(Completion()->completeText->Text(), "LEVEL 1 COMPLETE");
    const Tractor::UI::ScreenFader& fader = *controller->fader;
    Completion()->nextLevelButton->onClick.Invoke();
    Completion()->nextLevelButton->onClick.Invoke();  // while the veil falls: one fall, one request
    // Stops one frame short of the full fall and then runs two frames, so the request is pinned to
    // the moment the veil is down, with a frame of tolerance on either side.
    StepSeconds(fader.fadeOutSeconds - kFrame);
    EXPECT_EQ(requests, 0) << "asked before the screen went dark";
    EXPECT_FALSE(fader.IsClear());
    StepSeconds(2 * kFrame);
    EXPECT_EQ(requests, 1);

    Completion()->nextLevelButton->onClick.Invoke();  // the veil is down: at once, every time
    EXPECT_EQ(requests, 2);
}

// No hub is registered here: the veil lifts by the controller's own start, not by the HUD
// appearing. It is not a raycast target, so it blocks no taps even while it is still opaque.
TEST_F(ScreensControllerTest, TheVeilLiftsAsTheLevelStartsAndLetsTapsThrough) {
    MakeScreens();
    const Tractor::UI::ScreenFader& fader = *controller->fader;
    ASSERT_TRUE(fader.veil);
    EXPECT_FALSE(fader.veil->RaycastTarget());
    StepFrames(1);
    EXPECT_FALSE(fader.IsClear());
    EXPECT_GT(fader.veil->GetColor().a, 0.9f);
    StepSeconds(fader.fadeInSeconds * 0.5f);
    // Half the fade leaves about half the alpha. The tolerance covers the frame already run above
    // and the rounding of seconds to whole frames.
    EXPECT_NEAR(fader.veil->GetColor().a, 0.5f, 0.06f);
    StepSeconds(fader.fadeInSeconds * 0.5f + kFrame);
    EXPECT_TRUE(fader.IsClear());
}

// The first amount added after the start is taken as the saved total and not as earnings, and
// spending is not subtracted. The screen shows 30 + 12 = 42, although the coins held are 1000 + 30
// - 500 + 12 = 542.
TEST_F(ScreensControllerTest, TheCompletionScreenShowsTheCoinsEarnedSinceTheLevelStarted) {
    StartWithHud();
    RegisterLevelIndex(4);
    hub->AddCoinsNumber(1000);  // the level's saved total, announced at its start
    hub->AddCoinsNumber(30);
    hub->RemoveCoinsNumber(500);  // an upgrade bought
    hub->AddCoinsNumber(12);
    hub->ChangeGameState(GameState::Complete);
    ASSERT_NE(Completion(), nullptr);
    EXPECT_EQ(Completion()->coinsEarnedText->Text(), "+42");
}

// A missing level index source costs an error in the log and the number in the text, nothing more:
// the button still lowers the veil and sends its request.
TEST_F(ScreensControllerTest, WithoutTheLevelNumberTheCompletionScreenStillLeadsOn) {
    StartWithHud();
    int requests = 0;
    auto counting = hub->MoveToNextLevelCallback.Connect([&requests] { ++requests; });
    hub->ChangeGameState(GameState::Complete);
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Error,
                        "Object of type Tractor.CurrentLevelIndexSource was not found in the Mediator."));
    ASSERT_NE(Completion(), nullptr);
    EXPECT_EQ(Completion()->completeText->Text(), "LEVEL COMPLETE");
    Completion()->nextLevelButton->onClick.Invoke();
    StepSeconds(controller->fader->fadeOutSeconds + kFrame);
    EXPECT_EQ(requests, 1);
}

TEST_F(ScreensControllerTest,
       TheRepairScreenLiesOverTheHudWhileTheStateIsRepairAndClosesBeforeTheStateReturns) {
    StartWithHud();
    const GameScreen* hud = Hud();
    std::vector<std::string> happened;
    // Each entry records whether the repair screen was open at the moment the hub announced the
    // state, which is what proves the order: opened before Repair (2) is announced, gone before
    // Game (1) is.
    auto states = hub->GameStateChangedCallback.Connect([&](GameState state) {
        happened.push_back("state " + std::to_string(static_cast<int>(state)) +
                           (controller->OpenRepairScreen() ? " with the screen" : " without it"));
    });
    controller->CloseRepairCallbak.Add([&] { happened.push_back("closed"); });

    controller->ShowRepairScreen();
    ASSERT_NE(controller->OpenRepairScreen(), nullptr);
    // The repair screen comes after the HUD among the parent's children, and the HUD remains the
    // controller's current screen throughout.
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"GameScreen", "RepairScreen"}));
    EXPECT_EQ(hub->CurrentGameState(), GameState::Repair);
    // Closing takes effect within the click; no frame is run before the checks below.
    controller->OpenRepairScreen()->closeButton->onClick.Invoke();

    EXPECT_EQ(controller->OpenRepairScreen(), nullptr);
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{"GameScreen"});
    EXPECT_EQ(Hud(), hud) << "the HUD stays through the visit";
    EXPECT_EQ(happened,
              (std::vector<std::string>{"state 2 with the screen", "closed", "state 1 without it"}));
}

TEST_F(ScreensControllerTest, ASecondRepairScreenIsRefusedWhileOneIsOpen) {
    StartWithHud();
    controller->ShowRepairScreen();
    RepairScreen* first = controller->OpenRepairScreen();
    controller->ShowRepairScreen();
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning,
                                "The repair screen is already open; a second one is not opened."));
    // The refused call must leave the open screen untouched, since its button is pressed next.
    // After that press the pointer is no longer used.
    EXPECT_EQ(controller->OpenRepairScreen(), first);
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"GameScreen", "RepairScreen"}));
    first->closeButton->onClick.Invoke();
    controller->ShowRepairScreen();
    EXPECT_NE(controller->OpenRepairScreen(), nullptr) << "a new visit opens again";
}

// One frame without a hub leaves the search still running. A repair visit has to set the hub's
// state, so the request is refused with an error and no screen is made.
TEST_F(ScreensControllerTest, TheRepairScreenCannotOpenBeforeTheHubIsFound) {
    MakeScreens();
    StepFrames(1);
    controller->ShowRepairScreen();
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Error,
                        "The repair screen cannot open before the level's StateMachine has been found."));
    EXPECT_EQ(controller->OpenRepairScreen(), nullptr);
}

// A configuration without one screen's template: the error names it, and the screens stay consistent.
struct MissingCase {
    const char* name;
    std::vector<std::string> templates;
    std::vector<GameState> changes;  // after the start
    bool openRepair;
    std::string missing;  // the type the error names
    std::string screen;   // the current screen afterwards
    GameState hubState;
};

// Prints the case by name in GoogleTest's failure messages.
void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingTemplateTest : public ScreensControllerTest,
                            public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTemplateTest, IsAnErrorNamingTheScreenAndShowsNone) {
    RegisterHub();
    // Keeps a failed lookup of the level number from adding its own error to the single one
    // counted below.
    RegisterLevelIndex(2);
    MakeScreens(&ConfigWith(GetParam().templates));
    StepFrames(1);
    // The hub is already in Game. In the Hud case this repeat must not report the missing template
    // a second time, or the count of one would fail.
    hub->ChangeGameState(GameState::Game);
    for (GameState state : GetParam().changes)
        hub->ChangeGameState(state);
    if (GetParam().openRepair)
        controller->ShowRepairScreen();
    StepFrames(1);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 1u);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Error,
                                "ScreensConfig has no template of " + GetParam().missing + "."));
    EXPECT_EQ(CurrentKind(), GetParam().screen);
    EXPECT_EQ(hub->CurrentGameState(), GetParam().hubState);
    EXPECT_EQ(controller->OpenRepairScreen(), nullptr);
}

// Only a template that is asked for is reported: the Completion case lacks the repair screen too,
// yet logs one error. There the HUD is gone and the hub stays in Complete with no screen, while a
// failed repair visit leaves both the HUD and the state Game as they were.
INSTANTIATE_TEST_SUITE_P(Table, MissingTemplateTest,
                         ::testing::Values(MissingCase{"Hud",
                                                       {"complete_screen.json", "repair_screen.json"},
                                                       {},
                                                       false,
                                                       "Tractor.UI.GameScreen",
                                                       "none",
                                                       GameState::Game},
                                           MissingCase{"Completion",
                                                       {"game_screen.json"},
                                                       {GameState::Complete},
                                                       false,
                                                       "Tractor.UI.CompleteScreen",
                                                       "none",
                                                       GameState::Complete},
                                           MissingCase{"RepairLeavesTheHudAndTheGameState",
                                                       {"game_screen.json"},
                                                       {},
                                                       true,
                                                       "Tractor.UI.RepairScreen",
                                                       "GameScreen",
                                                       GameState::Game}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensControllerTest, DestroyingTheHudMidFlashStopsTheFlash) {
    StartWithHud();
    hub->HandleBodyCapacityChanged(2);
    hub->ChangeContainedResourceNumber(2);
    hub->NewLevelUnlockedInvoke();
    // Stops while the flash is still running, so the change to Complete destroys the HUD under it.
    // The two seconds afterwards give any leftover step of the flash time to run and log an error.
    StepSeconds(0.3f);
    // Registered before the completion, whose lookup would otherwise log an error and spoil the
    // count of zero.
    RegisterLevelIndex(2);
    hub->ChangeGameState(GameState::Complete);
    StepSeconds(2.0f);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{"CompleteScreen"});
}

// The disabled controller keeps the HUD it has. No frame is needed before the check, because an
// enabled one would have switched screens within the call.
TEST_F(ScreensControllerTest, DisabledItStopsFollowingTheHub) {
    StartWithHud();
    controller->SetEnabled(false);
    hub->ChangeGameState(GameState::Complete);
    EXPECT_EQ(CurrentKind(), "GameScreen");
}

}  // namespace
}  // namespace UiTest
