// The first-upgrade part against the real screens: the station switched off until the part runs, the arrow
// over it, the repair screen narrowed to its first slot with the tapping hand on its buy button when that
// slot can be bought, and whole (with its close button) when it cannot.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/registry/MC.h"
#include "game/stations/RepairLogic.h"
#include "game/tutorial/TutorialArrowConfig.h"
#include "game/tutorial/TutorialRepair.h"
#include "game/ui/ScreensController.h"
#include "game/ui/ScreensTypes.h"
#include "game/ui/repair/RepairScreen.h"
#include "game/ui/repair/RepairTypes.h"
#include "game/ui/repair/SlotsViewController.h"
#include "game/ui/repair/UpgradeSlot.h"
#include "game/ui/repair/UpgradeSlotConfig.h"
#include "game/upgrades/UpgradeModel.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace TutorialTest {
namespace {

using Tractor::Tutorial::TutorialRepair;
using Tractor::UI::RepairScreen;

// The price of the shipped catalogue's first upgrade (the first slot of the first tab).
constexpr int kFirstPrice = 40;

// Brings up the real screens canvas, the upgrade model and a repair station, and drives them by
// taps. A test gives the coins, calls MakeRepairPart and then Open, in that order, because whether
// the screen is narrowed depends on what the player can afford when it opens.
class RepairPartTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        // The screen types are registered and the model is put into the registry before the canvas
        // is built from its template, since a template can be built only from types already known.
        Tractor::UI::RegisterScreensTypes();
        Tractor::UI::Repair::RegisterRepairTypes();
        General::MC::Instance().Add(model, General::SetMode::None);
        MakeStage(6.0f);
        Norix::Template* screens = Assets().LoadTemplate("templates/ui/screens_canvas.json");
        screensController = Norix::Instantiate(*screens)->GetComponent<Tractor::UI::ScreensController>();
        Norix::SceneObject& station = CreateObject("RepairStation");
        // About 10.2 units from the origin, beyond the 6 given to MakeStage, so the indicator has
        // reason to show.
        station.GetTransform().SetPosition(Norix::Vec3(10.0f, 0.0f, 2.0f));
        repairLogic = station.AddComponent<Tractor::RepairLogic>();
        StepFrames(1);  // the screens controller finds the hub and shows the HUD
    }
    TutorialRepair& MakeRepairPart(int purchases) {
        // Kept in `part`, which Arrows reads, so Arrows may be called only after this. The fields
        // are filled in before Run, and the indicator is handed over last.
        part = CreateObject("Repair").AddComponent<TutorialRepair>();
        part->repairLogic = repairLogic;
        part->targetUpgradeAmount = purchases;
        part->arrowConfig =
            Assets().Load<Tractor::Tutorial::TutorialArrowConfig>("configs/tutorial/arrow_config.json");
        part->handHandlerTemplate = Assets().LoadTemplate("templates/tutorial/tapping_hand.json");
        part->TutorialPartComplete.Add([this] { ++completions; });
        part->Run();
        part->InitIndicator(indicator);
        return *part;
    }
    // The station opens the screen, as a parked tractor makes it do; it slides into place.
    RepairScreen& Open() {
        screensController->ShowRepairScreen();
        // The extra tenth of a second makes sure the slide is over, so that the buttons are at
        // rest when a tap is aimed at them.
        StepSeconds(RepairScreen::kSlideDuration + 0.1f);
        return *GetEngine().FindFirstComponent<RepairScreen>();
    }
    // A finger's press and release at the centre of `onObject`'s rect.
    void Tap(const Norix::Component& onObject) {
        // The layout is brought up to date first, as a rect changed since the last frame would
        // give an old centre and the tap would miss.
        GetEngine().GetSubsystem<Norix::UiSystem>().UpdateLayout();
        const Norix::Vec2 at = onObject.GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter();
        auto& input = GetEngine().GetSubsystem<Norix::Input>();
        // Press and release use the same pointer id and fall in separate frames, so they are seen
        // as one finger going down and then up.
        input.QueuePointerDown(1, at);
        StepFrames(1);
        input.QueuePointerUp(1, at);
        StepFrames(1);
    }
    static Tractor::UI::Repair::UpgradeSlot& Slot(const RepairScreen& screen, int index) {
        // `at` throws when the slot does not exist, so a wrong index fails the test instead of
        // reading past the end.
        return *screen.slotsViewController->UpgradeSlots().at(static_cast<std::size_t>(index));
    }
    static bool Shows(const Norix::Component* component) {
        // A missing component counts as not shown, and so does a button that is active itself but
        // sits under a hidden parent.
        return component && component->GetSceneObject().ActiveInHierarchy();
    }
    int Arrows() const {
        int count = 0;
        // Counts the part's children that are not marked destroyed. The tapping hand does not
        // disturb the count, as it hangs under the slot's button position and not under the part.
        for (const Norix::Transform* child : part->GetTransform().Children())
            count += child->GetSceneObject().IsDestroyed() ? 0 : 1;
        return count;
    }

    std::shared_ptr<Tractor::UpgradeModel> model = std::make_shared<Tractor::UpgradeModel>();
    Tractor::UI::ScreensController* screensController = nullptr;
    Tractor::RepairLogic* repairLogic = nullptr;
    TutorialRepair* part = nullptr;
    int completions = 0;
};

TEST_F(RepairPartTest, RunningSwitchesTheStationOnAndPointsAtIt) {
    // Switched off beforehand, so that finding it enabled proves Run did it.
    repairLogic->SetEnabled(false);
    MakeRepairPart(1);
    EXPECT_TRUE(repairLogic->Enabled());
    EXPECT_EQ(Arrows(), 1);
    EXPECT_EQ(indicator->targetTransform.Get(), &repairLogic->GetTransform());
    part->DisableRepairLogic();
    EXPECT_FALSE(repairLogic->Enabled());
}

class NarrowedScreenTest : public RepairPartTest, public ::testing::WithParamInterface<int> {};

TEST_P(NarrowedScreenTest, LeadsToTheFirstSlotAndGivesTheScreenBackAfterThePurchases) {
    // 400 coins for one purchase and 800 for two, well above the first price of 40, so the screen
    // opens narrowed.
    hub->AddCoinsNumber(GetParam() * 400);
    MakeRepairPart(GetParam());
    RepairScreen& screen = Open();

    EXPECT_FALSE(Shows(screen.closeButton.Get()));
    EXPECT_EQ(Arrows(), 0);
    EXPECT_FALSE(indicator->isActive);
    ASSERT_TRUE(part->handHandler);
    // The hand is a child of the slot's button position, so its anchored x is measured from there
    // and has to equal `handOffset`.
    EXPECT_EQ(part->handHandler->GetTransform().Parent(), &Slot(screen, 0).ButtonPosition()->GetTransform());
    EXPECT_EQ(part->handHandler->RectTransform()->AnchoredPosition().x, part->handOffset);
    EXPECT_FALSE(Shows(Slot(screen, 1).purchaseUpgradeButton.Get()));
    EXPECT_TRUE(part->handHandler->clickSequence.IsActive());

    for (int bought = 1; bought <= GetParam(); ++bought) {
        // Checked before each tap: with a target of 2, the first purchase must leave the part
        // running and the first slot's button on show for the second.
        EXPECT_EQ(completions, 0);
        ASSERT_TRUE(Shows(Slot(screen, 0).purchaseUpgradeButton.Get())) << bought;
        Tap(*Slot(screen, 0).purchaseUpgradeButton);
        EXPECT_EQ(part->localUpgradeAmount, bought);
    }
    EXPECT_EQ(completions, 1);
    // The screen stays open after the last purchase, so the same reference can be used to see that
    // its close button and the second slot's button are back.
    EXPECT_TRUE(Shows(screen.closeButton.Get()));
    EXPECT_TRUE(Shows(Slot(screen, 1).purchaseUpgradeButton.Get()));
    EXPECT_EQ(GetEngine().FindFirstComponent<Tractor::Tutorial::HandHandler>(), nullptr);
    EXPECT_EQ(hub->GameStateChangedCallback.Count(), 1u) << "only the screens controller listens";
}

INSTANTIATE_TEST_SUITE_P(Tutorial, NarrowedScreenTest, ::testing::Values(1, 2));

TEST_F(RepairPartTest, APlayerShortOfCoinsKeepsTheWholeScreenAndIsLedBackNextTime) {
    // 39 coins against a price of 40. A narrowed screen would trap the player here, with nothing
    // to buy and no way to close it.
    hub->AddCoinsNumber(kFirstPrice - 1);
    MakeRepairPart(1);
    RepairScreen& whole = Open();
    EXPECT_TRUE(Shows(whole.closeButton.Get()));
    EXPECT_EQ(GetEngine().FindFirstComponent<Tractor::Tutorial::HandHandler>(), nullptr);

    Tap(*whole.closeButton);
    // The screen is gone after the tap, so `whole` must not be used from here on. The arrow and
    // the indicator have to come back to lead the player to the station again.
    EXPECT_EQ(GetEngine().FindFirstComponent<RepairScreen>(), nullptr);
    EXPECT_EQ(Arrows(), 1);
    EXPECT_TRUE(indicator->isActive);
    EXPECT_EQ(completions, 0);

    // Exactly 40 coins now, so having just the price is enough to narrow the screen, and the
    // purchase leaves 0.
    hub->AddCoinsNumber(1);
    RepairScreen& narrowed = Open();
    EXPECT_FALSE(Shows(narrowed.closeButton.Get()));
    Tap(*Slot(narrowed, 0).purchaseUpgradeButton);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(hub->CurrentCoinsAmount(), 0);
}

TEST_F(RepairPartTest, WhenTheFirstSlotIsAtItsTopAPurchaseOnTheWholeScreenCounts) {
    const auto* first = Assets().Load<Tractor::UI::Repair::UpgradeSlotConfig>("configs/repair/tooth.json");
    // The level is set to the number of upgrades the slot has, which puts it at its top. With 5000
    // coins the slot is closed because of its level and not for lack of money.
    model->SetFromUI(first->UpgradeName(), static_cast<std::uint32_t>(first->GetUpgradesNumbers()), 1.0f);
    hub->AddCoinsNumber(5000);
    MakeRepairPart(1);
    RepairScreen& screen = Open();
    EXPECT_TRUE(Shows(screen.closeButton.Get()));
    EXPECT_TRUE(Shows(Slot(screen, 0).maxUpgradeButton.Get()));

    // The purchase is made in the second slot: the part counts it although it is not the upgrade
    // it would normally lead to.
    Tap(*Slot(screen, 1).purchaseUpgradeButton);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Arrows(), 0);
}

TEST_F(RepairPartTest, WithoutARepairScreenTheErrorIsLoggedAndThePartWaits) {
    MakeRepairPart(1);
    // The state is changed on the hub directly instead of through Open, so the part looks for a
    // repair screen that has not been shown.
    hub->ChangeGameState(Tractor::GameState::Repair);
    // The text is matched as it stands, including the two spaces after "found".
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Error, "Not found  on scene!"));
    EXPECT_EQ(completions, 0);
}

struct StationCase {
    const char* name;
    // Empty means that no record is written, as on a first start.
    std::optional<TutorialData> saved;
    bool offAtStart;
};

class StationAheadTest : public RepairPartTest, public ::testing::WithParamInterface<StationCase> {};

TEST_P(StationAheadTest, IsSwitchedOffUntilItsPartRunsUnlessTheTutorialIsOver) {
    // Written before the controller is made, so that the saved progress is there when it starts.
    if (GetParam().saved)
        WriteRecord(*GetParam().saved);
    Tractor::Tutorial::TutorialController& controller = MakeController(2);
    auto* repair = CreateObject("Repair", &controller.GetTransform()).AddComponent<TutorialRepair>();
    repair->repairLogic = repairLogic;
    // Added behind the controller's own two parts and before the first frame, so the repair part
    // is the third in line when the controller starts.
    controller.tutorials.emplace_back(repair);
    StepFrames(1);
    EXPECT_EQ(repairLogic->Enabled(), !GetParam().offAtStart);

    // When the tutorial is over there is nothing left to finish, so those cases end here.
    if (!GetParam().offAtStart)
        return;
    // Finishing the first part must not switch the station on yet. It comes on after the second,
    // when the repair part's turn arrives.
    Part(0).Finish();
    EXPECT_FALSE(repairLogic->Enabled());
    Part(1).Finish();
    EXPECT_TRUE(repairLogic->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, StationAheadTest,
                         ::testing::Values(StationCase{"FirstStart", std::nullopt, true},
                                           StationCase{"Resumed", TutorialData(false, false, 1), true},
                                           StationCase{"Finished", TutorialData(false, true, 3), false},
                                           StationCase{"Global", TutorialData(true, true, 3), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TutorialTest
