// The repair screen as the screens controller builds it: the slide up from below, the first tab on every
// opening, the coins, the way out when something is missing, and the tutorial's narrowing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "framework/registry/MC.h"
#include "tests/game/ui/repair/RepairFixture.h"

namespace RepairTest {
namespace {

using Tractor::UI::RepairScreen;

// Drives the screen through opening, taps, the tutorial's narrowing and closing, and reads the
// outcome from its position, tab labels, notice and log. The tests differ mainly in what they
// change before Init: the model is taken out of the registry, the catalogue is replaced or the
// close button is destroyed. CountCloses attaches to the screen that exists when it is called, so
// it has to follow MakeScreen or OpenScreen.
class RepairScreenTest : public RepairFixture {
protected:
    void CountCloses() {
        screen->CloseShopCallback.Add([this] { ++closes; });
    }
    bool Shows(const Norix::Ref<Norix::SceneObject>& object) const {
        return object && object->ActiveInHierarchy();
    }
    // A count and not a flag, so that closing twice is noticed: the tests expect exactly 1.
    int closes = 0;
};

TEST_F(RepairScreenTest, SlidesUpFromBelowIntoPlaceInHalfASecond) {
    MakeScreen();
    // A frame passes before the resting height is read. Init starts the slide, so the height has
    // to be taken before it.
    StepFrames(1);
    const float resting = screen->GetTransform().Position().y;
    // Where the slide from y = -100 with the default ease (OutQuad) is after `seconds`.
    const auto slide = [resting](float seconds) {
        const float left = 1.0f - seconds / RepairScreen::kSlideDuration;
        return RepairScreen::kSlideStartY + (resting - RepairScreen::kSlideStartY) * (1.0f - left * left);
    };
    screen->Init(hub);
    StepFrames(1);
    EXPECT_NEAR(screen->GetTransform().Position().y, slide(0.02f), 0.01f);
    StepSeconds(0.22f);
    EXPECT_NEAR(screen->GetTransform().Position().y, slide(0.24f), 0.01f);
    // The steps add up to 0.02 + 0.22 + 0.24 = 0.48 seconds, just short of the end, so the screen
    // is still below its place. Two more frames of 0.02 take it past half a second.
    StepSeconds(0.24f);
    EXPECT_LT(screen->GetTransform().Position().y, resting);
    StepFrames(2);
    // A stricter comparison than the ones above: the slide has to finish on the resting height
    // itself, not near it.
    EXPECT_FLOAT_EQ(screen->GetTransform().Position().y, resting);
}

TEST_F(RepairScreenTest, OpensOnTheFirstTabWithTheCoinsShownAndFollowed) {
    SetCoins(1234);
    OpenScreen();
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW*", "TRACTOR"}));
    TapObject(*screen->tabsController->tabArrowButtons[1]);
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW", "TRACTOR*"}));
    EXPECT_EQ(screen->coinsText->Text(), "1234");
    hub->RemoveCoinsNumber(34);
    // No frame is stepped after the coins are removed, so the label has to change with the coins
    // themselves: 1234 - 34 = 1200.
    EXPECT_EQ(screen->coinsText->Text(), "1200");

    // The second opening builds a new screen from the template while the hub and the model stay,
    // which shows that the chosen tab is not carried over.
    Norix::Destroy(&screen->GetSceneObject());
    OpenScreen();
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW*", "TRACTOR"}));
    EXPECT_FALSE(Shows(screen->unavailableNotice));
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);
}

TEST_F(RepairScreenTest, WithoutAnUpgradeModelItSaysSoAndStillCloses) {
    // SetUp has put the model in the registry, so it is taken out again before the screen opens.
    // The fixture still holds its own pointer to it.
    General::MC::ResetInstance();
    OpenScreen();
    CountCloses();
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Error, "Not found UpgradeModel for shop"));
    EXPECT_TRUE(Slots().empty());
    EXPECT_TRUE(Shows(screen->unavailableNotice));
    TapObject(*screen->closeButton);
    EXPECT_EQ(closes, 1);
}

TEST_F(RepairScreenTest, ACatalogueWithoutUpgradesShowsTheNoticeAndCloses) {
    // The tab exists but has no upgrades, so this is a catalogue that is present and offers
    // nothing, unlike the case of the missing model.
    OpenScreen(&MakeCatalogue({{"SOON", {}}}));
    CountCloses();
    EXPECT_TRUE(Slots().empty());
    EXPECT_TRUE(Shows(screen->unavailableNotice));
    TapObject(*screen->closeButton);
    EXPECT_EQ(closes, 1);
}

TEST_F(RepairScreenTest, AScreenWithoutACloseButtonClosesItselfOnTheNextFrame) {
    MakeScreen();
    // The button goes before Init, so the screen meets its absence while it is being initialised.
    Norix::Destroy(&screen->closeButton->GetSceneObject());
    screen->Init(hub);
    CountCloses();  // as the controller does, after Init
    // A close during Init would come before the callback is attached and be lost, so the screen
    // has to wait for the next frame.
    EXPECT_EQ(closes, 0);
    StepFrames(1);
    EXPECT_EQ(closes, 1);
    // Further frames must not close it again.
    StepFrames(3);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Error, "The repair screen has no close button; it closes itself."));
}

TEST_F(RepairScreenTest, TheTutorialNarrowsTheScreenToTheFirstSlotAndUndoesIt) {
    SetCoins(1000);
    OpenScreen();
    screen->DeactivateForTutorial();
    StepFrames(1);
    EXPECT_FALSE(screen->closeButton->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(screen->tabsController->tabArrowButtons[0]->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(screen->tabsController->tabArrowButtons[1]->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW*", "TRACTOR"}));
    TapObject(*screen->tabsController->TabButtons()[1]);
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW*", "TRACTOR"})) << "a greyed tab takes no tap";
    // The position handed to the tutorial is the first slot's own button position, not a copy
    // placed elsewhere.
    EXPECT_EQ(screen->GetButtonPosition(0), Slots()[0]->ButtonPosition());
    EXPECT_EQ(Shown(*Slots()[0]), "buy 40");

    // A slot number beyond those shown gives null and a warning that names it, so callers have to
    // check the result.
    EXPECT_EQ(screen->GetButtonPosition(7), nullptr);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "The repair screen shows no slot 7."));

    screen->ActivateAfterTutorial();
    StepFrames(1);
    EXPECT_TRUE(screen->closeButton->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(screen->tabsController->tabArrowButtons[1]->GetSceneObject().ActiveInHierarchy());
    // The same tap that did nothing while the screen was narrowed now changes the tab.
    TapObject(*screen->tabsController->TabButtons()[1]);
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW", "TRACTOR*"}));
}

}  // namespace
}  // namespace RepairTest
