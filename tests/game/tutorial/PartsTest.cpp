// The driving, felling and selling parts: each one's goal, its pointers while it runs, and that nothing of a
// part is left listening once it has completed or gone.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/stations/ShopLogic.h"
#include "game/tutorial/TutorialArrowConfig.h"
#include "game/tutorial/TutorialControl.h"
#include "game/tutorial/TutorialFelling.h"
#include "game/tutorial/TutorialShop.h"
#include "game/world/DestructedByStepsObject.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace TutorialTest {
namespace {

using Tractor::DestructedByStepsObject;
using Tractor::Tutorial::TutorialArrow;

// Common base of the three suites. A part made by MakePart adds one to `completions` when it
// reports its end, so the tests can tell "not yet" (0), "once" (1) and "reported twice" (2) apart.
// The usual order is: make the targets, make the part and fill in its fields, then Start, then
// change the trees, the coins or the joystick and look at the counter, the arrows and the
// indicator.
class PartsTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        MakeStage(5.0f);
        arrowConfig =
            Assets().Load<Tractor::Tutorial::TutorialArrowConfig>("configs/tutorial/arrow_config.json");
    }
    template <class Part>
    Part& MakePart(const char* name) {
        Part* part = CreateObject(name).AddComponent<Part>();
        // The handler holds `this`, so the count belongs to the fixture and is shared by the parts
        // made in one test. A second part in the same test carries on from the count left by the
        // first.
        part->TutorialPartComplete.Add([this] { ++completions; });
        return *part;
    }
    // Runs the part as the controller does.
    void Start(Tractor::Tutorial::TutorialPartBase& part) {
        // Run comes first, then the indicator is handed over. A part whose goal is already met may
        // report completion inside Run, which is why one selling test calls Run by itself.
        part.Run();
        part.InitIndicator(indicator);
    }
    DestructedByStepsObject& MakeTree(const Norix::Vec3& at) {
        Norix::SceneObject& object = CreateObject("Tree");
        object.GetTransform().SetPosition(at);
        return *object.AddComponent<DestructedByStepsObject>();
    }
    // The tree's last stage is felled, as the level's handler does it.
    static void Fell(DestructedByStepsObject& tree) {
        // The request goes out while the tree is not yet marked disabled, so a listener that
        // checked the flag during the event would still see a standing tree.
        tree.InvokeDestroyRequest();
        tree.SetDisabled(true);
    }
    // Looks through the direct children in their order, so the first target's arrow is expected at
    // index 0. Arrows marked destroyed are skipped, which lets a test check the result straight
    // after a felling without stepping a frame.
    std::vector<TutorialArrow*> ArrowsUnder(const Norix::Component& part) const {
        std::vector<TutorialArrow*> arrows;
        for (const Norix::Transform* child : part.GetTransform().Children()) {
            if (auto* arrow = child->GetSceneObject().GetComponent<TutorialArrow>();
                arrow && !arrow->GetSceneObject().IsDestroyed())
                arrows.push_back(arrow);
        }
        return arrows;
    }

    Tractor::Tutorial::TutorialArrowConfig* arrowConfig = nullptr;
    int completions = 0;
};

// Driving.

class DrivingPartTest : public PartsTest, public ::testing::WithParamInterface<Norix::Vec2> {
protected:
    Tractor::Tutorial::TutorialControl& MakeDriving() {
        // The same joystick is kept in the fixture and given to the part, so the test's drags are
        // the ones the part hears.
        joystick = CreateObject("Joystick").AddComponent<Norix::Joystick>();
        auto& part = MakePart<Tractor::Tutorial::TutorialControl>("Driving");
        part.canvasParent = canvas->GetSceneObject().GetComponent<Norix::RectTransform>();
        part.joystickHandlerTemplate = Assets().LoadTemplate("templates/tutorial/joystick_hand.json");
        part.joystick = joystick;
        return part;
    }
    Norix::Joystick* joystick = nullptr;
};

TEST_P(DrivingPartTest, CompletesOnTheFirstDragWhateverItsDirectionAndTakesTheHandAway) {
    auto& part = MakeDriving();
    Start(part);
    // Thirty frames without input show that time alone does not complete the part.
    StepFrames(30);
    ASSERT_TRUE(part.joystickHandler);
    // Taken now because the part clears its own reference on completion. The plain pointer may
    // still be asked for IsDestroyed below, as no frame is stepped between the destruction and the
    // check.
    Norix::SceneObject* hand = &part.joystickHandler->GetSceneObject();
    EXPECT_EQ(hand->GetTransform().Parent(), canvas);
    EXPECT_EQ(completions, 0);

    joystick->SetDirection(GetParam());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(hand->IsDestroyed());
    EXPECT_FALSE(part.joystickHandler);

    // A second drag the opposite way would raise the count to 2 if the part still reacted to the
    // stick.
    joystick->Release();
    joystick->SetDirection(-GetParam());
    EXPECT_EQ(completions, 1);
}

// Two drags along an axis, a slanted one of full length (0.6 and 0.8 give 1.0) and a short one of
// 0.3, so neither the direction nor a full push may be a condition.
INSTANTIATE_TEST_SUITE_P(Tutorial, DrivingPartTest,
                         ::testing::Values(Norix::Vec2(0.0f, 1.0f), Norix::Vec2(-1.0f, 0.0f),
                                           Norix::Vec2(0.6f, -0.8f), Norix::Vec2(0.0f, -0.3f)));

// Felling and collecting.

class FellingPartTest : public PartsTest {
protected:
    Tractor::Tutorial::TutorialFelling& MakeFelling(std::vector<DestructedByStepsObject*> targets,
                                                    int trunks) {
        // The targets keep the order of the list, which decides where the indicator points.
        // `trunks` is the number the hub must report before the collecting goal is met.
        auto& part = MakePart<Tractor::Tutorial::TutorialFelling>("Felling");
        for (DestructedByStepsObject* target : targets)
            part.targetObjects.emplace_back(target);
        part.targetPickUpResourcesAmount = trunks;
        part.arrowConfig = arrowConfig;
        return part;
    }
};

TEST_F(FellingPartTest, PutsAnArrowOverEveryTargetAndPointsAtTheFirst) {
    DestructedByStepsObject& first = MakeTree({-6.0f, 0.0f, 20.0f});
    DestructedByStepsObject& second = MakeTree({6.0f, 0.0f, 24.0f});
    auto& part = MakeFelling({&first, &second}, 5);
    Start(part);

    const std::vector<TutorialArrow*> arrows = ArrowsUnder(part);
    ASSERT_EQ(arrows.size(), 2u);
    // Compared exactly, not within a tolerance: no frame has been stepped since Start, so the
    // bobbing has not moved the arrows yet.
    EXPECT_EQ(arrows[0]->GetTransform().Position(),
              first.CacheTransform().Position() + arrowConfig->Offset());
    EXPECT_EQ(arrows[1]->GetTransform().Position(),
              second.CacheTransform().Position() + arrowConfig->Offset());
    EXPECT_EQ(indicator->targetTransform.Get(), &first.CacheTransform());
    EXPECT_TRUE(indicator->isActive);

    // Felling the first tree takes down its arrow, yet the indicator is not moved on to the second
    // tree.
    Fell(first);
    EXPECT_EQ(ArrowsUnder(part).size(), 1u);
    EXPECT_EQ(indicator->targetTransform.Get(), &first.CacheTransform()) << "for the whole part";
}

struct GoalOrder {
    const char* name;
    bool trunksFirst;
};

// Takes its helpers from the felling suite and its order from the parameter, so both orders run
// through one test body.
class FellingOrderTest : public FellingPartTest, public ::testing::WithParamInterface<GoalOrder> {};

TEST_P(FellingOrderTest, CompletesWhenTheSecondGoalIsMet) {
    DestructedByStepsObject& first = MakeTree({-6.0f, 0.0f, 20.0f});
    DestructedByStepsObject& second = MakeTree({6.0f, 0.0f, 24.0f});
    auto& part = MakeFelling({&first, &second}, 5);
    Start(part);

    if (GetParam().trunksFirst) {
        // The goal of 5 is met here and must be remembered: with the number back at 0, the second
        // felling still completes the part.
        hub->ChangeContainedResourceNumber(5);
        hub->ChangeContainedResourceNumber(0);  // sold: the goal stays met
        Fell(first);
        EXPECT_EQ(completions, 0);
        Fell(second);
    } else {
        Fell(first);
        Fell(second);
        // With both trees down, 4 trunks are one short of the 5 asked for, so the count stays at 0
        // until the next change.
        hub->ChangeContainedResourceNumber(4);
        EXPECT_EQ(completions, 0);
        hub->ChangeContainedResourceNumber(5);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ArrowsUnder(part).empty());
    EXPECT_FALSE(indicator->isActive);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, FellingOrderTest,
                         ::testing::Values(GoalOrder{"TrunksThenTrees", true},
                                           GoalOrder{"TreesThenTrunks", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FellingPartTest, TargetsInactiveOrAlreadyFelledAreNotWaitedFor) {
    // An inactive tree and one felled beforehand cannot be felled by the player, so waiting for
    // them would hold the part up for good. They get no arrow either, and the indicator goes to
    // the third entry, the first one still standing.
    DestructedByStepsObject& inactive = MakeTree({-6.0f, 0.0f, 20.0f});
    inactive.GetSceneObject().SetActive(false);
    DestructedByStepsObject& felled = MakeTree({0.0f, 0.0f, 20.0f});
    felled.SetDisabled(true);
    DestructedByStepsObject& standing = MakeTree({6.0f, 0.0f, 24.0f});
    auto& part = MakeFelling({&inactive, &felled, &standing}, 3);
    Start(part);

    EXPECT_EQ(ArrowsUnder(part).size(), 1u);
    EXPECT_EQ(indicator->targetTransform.Get(), &standing.CacheTransform());
    hub->ChangeContainedResourceNumber(3);
    Fell(standing);
    EXPECT_EQ(completions, 1);
}

TEST_F(FellingPartTest, ATargetFelledWithoutItsEventCountsByTheNextFrame) {
    DestructedByStepsObject& tree = MakeTree({0.0f, 0.0f, 20.0f});
    auto& part = MakeFelling({&tree}, 2);
    Start(part);
    // The trunk goal is met first, so the tree is the last thing the part waits for.
    hub->ChangeContainedResourceNumber(2);

    // Just the flag changes, so no listener hears of it. The count stays 0 until the next frame,
    // in which the part has to notice the flag for itself.
    tree.SetDisabled(true);  // a saved stage restored as felled raises nothing
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(FellingPartTest, WithNoTargetsOnlyTheTrunksAreWaitedFor) {
    // An empty list counts as a tree goal already met, but it must not complete the part by
    // itself: 4 trunks are still needed.
    auto& part = MakeFelling({}, 4);
    Start(part);
    EXPECT_EQ(completions, 0);
    hub->ChangeContainedResourceNumber(4);
    EXPECT_EQ(completions, 1);
}

TEST_F(FellingPartTest, ACompletedOrDestroyedPartListensToNothing) {
    DestructedByStepsObject& tree = MakeTree({0.0f, 0.0f, 20.0f});
    DestructedByStepsObject& other = MakeTree({4.0f, 0.0f, 20.0f});
    auto& part = MakeFelling({&tree, &other}, 1);
    Start(part);
    hub->ChangeContainedResourceNumber(1);
    Fell(tree);
    Fell(other);
    ASSERT_EQ(completions, 1);
    // Both lists are expected to be empty as soon as the part completes, with no frame in between.
    EXPECT_EQ(tree.DestroyCallback.Count(), 0u);
    EXPECT_EQ(hub->ContainedResourceNumberChangedCallback.Count(), 0u);

    auto& gone = MakeFelling({&tree}, 1);
    // The tree stands again so that the second part has something to listen to. A tree still
    // marked felled would be passed over, and the zero count after the destruction would prove
    // nothing.
    tree.SetDisabled(false);
    Start(gone);
    Norix::Destroy(&gone.GetSceneObject());
    EXPECT_EQ(tree.DestroyCallback.Count(), 0u);
    StepFrames(1);  // the part's memory is released
    // Felling the tree and reporting 3 trunks would meet both goals of the destroyed part. A
    // listener left behind would therefore raise the count to 2, or run on released memory.
    tree.InvokeDestroyRequest();
    hub->ChangeContainedResourceNumber(3);
    EXPECT_EQ(completions, 1);
}

// Selling.

class SellingPartTest : public PartsTest {
protected:
    Tractor::Tutorial::TutorialShop& MakeSelling(int coins) {
        // The shop stands away from the origin, so an arrow placed without regard to the shop's
        // position would fail the comparison.
        Norix::SceneObject& station = CreateObject("Shop");
        station.GetTransform().SetPosition(Norix::Vec3(0.0f, 0.0f, 26.0f));
        shop = station.AddComponent<Tractor::ShopLogic>();
        auto& part = MakePart<Tractor::Tutorial::TutorialShop>("Selling");
        part.shopLogic = shop;
        part.targetCoinsAmount = coins;
        part.arrowConfig = arrowConfig;
        return part;
    }
    Tractor::ShopLogic* shop = nullptr;
};

TEST_F(SellingPartTest, PointsAtTheShopUntilTheCoinsReachTheTarget) {
    auto& part = MakeSelling(40);
    Start(part);
    const std::vector<TutorialArrow*> arrows = ArrowsUnder(part);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->GetTransform().Position(), shop->GetTransform().Position() + arrowConfig->Offset());
    EXPECT_EQ(indicator->targetTransform.Get(), &shop->GetTransform());

    // Coins are added up: 39 leaves the part one short, and one more makes exactly 40, so reaching
    // the target is enough and going beyond it is not needed.
    hub->AddCoinsNumber(39);
    EXPECT_EQ(completions, 0);
    hub->AddCoinsNumber(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ArrowsUnder(part).empty());
    EXPECT_FALSE(indicator->isActive);
    EXPECT_EQ(hub->CoinsNumberChangedCallback.Count(), 0u);
}

TEST_F(SellingPartTest, CoinsAlreadyAboveTheTargetCompleteItAtOnce) {
    hub->AddCoinsNumber(120);
    auto& part = MakeSelling(40);
    // Run without InitIndicator: with 120 coins against a target of 40 the completion has to come
    // from Run itself, not from a later change of coins, and no arrow may be left behind.
    part.Run();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ArrowsUnder(part).empty());
}

}  // namespace
}  // namespace TutorialTest
