// The shop: batch sizes by frame time, the shrinking waits between batches, payment when each jump lands, and
// what leaving and coming back do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/tractor/Body.h"
#include "tests/game/state/SteadySounds.h"
#include "tests/game/stations/StationsFixture.h"

namespace StationsTest {
namespace {

using Tractor::PaymentConfig;
using Tractor::ShopLogic;

// First wait, step and floor in seconds. The wait after batch n is 0.5 - 0.05 * n, never below
// 0.1.
const PaymentConfig kExamplePace(0.5f, 0.05f, 0.1f);
// Well under the 0.05 s limit of the smallest batch, so trunks leave in threes.
constexpr float kSixtyFps = 1.0f / 60.0f;

struct BatchCase {
    float frameTime;
    int batch;
};

class BatchSizeTable : public ::testing::TestWithParam<BatchCase> {};

// Both limits belong to the smaller batch: 0.05 s still gives 3 and 0.1 s still gives 4, while
// anything just above gives one more. Beyond 0.1 s the size stays at 5, as the 0.25 s row shows.
TEST_P(BatchSizeTable, GrowsWithTheFrameTime) {
    EXPECT_EQ(ShopLogic::BatchSize(GetParam().frameTime), GetParam().batch);
}

INSTANTIATE_TEST_SUITE_P(Shop, BatchSizeTable,
                         ::testing::Values(BatchCase{0.0f, 3}, BatchCase{kSixtyFps, 3}, BatchCase{0.05f, 3},
                                           BatchCase{0.0501f, 4}, BatchCase{0.1f, 4}, BatchCase{0.1001f, 5},
                                           BatchCase{0.25f, 5}));

// The tests read the fixture's time-stamped list of happenings: "body N" when a trunk leaves and
// "coins +N" when one is paid. The helpers reduce that list to batches or to body counts.
class ShopTest : public StationsFixture {
protected:
    // Game times at which the body's count went down, one entry per batch (trunks taken in one frame).
    std::vector<double> BatchTimes() const {
        std::vector<double> times;
        for (const Happening& happening : happenings) {
            // rfind with position 0 tests for a prefix. Trunks of one batch carry the same game
            // time, so comparing with the last entry is enough: three counts in one frame become
            // one time.
            if (happening.what.rfind("body ", 0) == 0 && (times.empty() || times.back() != happening.time))
                times.push_back(happening.time);
        }
        return times;
    }
    std::vector<std::string> BodyCounts() const {
        std::vector<std::string> counts;
        for (const std::string& text : Texts()) {
            if (text.rfind("body ", 0) == 0)
                counts.push_back(text);
        }
        return counts;
    }
};

TEST_F(ShopTest, SevenTrunksAtSixtyFramesPerSecondGoAsThreeThreeAndOne) {
    MakeTractor({1, 1, 1, 1, 1, 1, 1});
    ShopLogic& shop = MakeShop(kExamplePace);
    StepFrames(1, kSixtyFps);

    shop.Interact(*tractor);
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 4);  // the first batch leaves inside the call
    StepSeconds(2.0f, kSixtyFps);

    EXPECT_EQ(BodyCounts(), (std::vector<std::string>{"body 6", "body 5", "body 4", "body 3", "body 2",
                                                      "body 1", "body 0"}));
    const std::vector<double> batches = BatchTimes();
    ASSERT_EQ(batches.size(), 3u);
    // A wait can only end on a frame, so a gap may differ from its nominal length by up to one
    // frame.
    EXPECT_NEAR(batches[1] - batches[0], 0.5, kSixtyFps);
    EXPECT_NEAR(batches[2] - batches[1], 0.45, kSixtyFps);
}

TEST_F(ShopTest, FramesLongerThanATenthOfASecondUnloadFiveAtATime) {
    MakeTractor({1, 1, 1, 1, 1, 1, 1});
    ShopLogic& shop = MakeShop(kExamplePace);
    // The first batch leaves inside Interact and is sized by the frame before it, so a long frame
    // has to run first: 0.12 s gives five, and 7 - 5 leaves 2.
    StepFrames(1, 0.12f);

    shop.Interact(*tractor);
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 2);
    // Five frames of 0.12 s. The 0.5 s wait is still running at 0.48 and ends in the fifth frame,
    // which takes the last two trunks.
    StepSeconds(0.6f, 0.12f);
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 0);
}

TEST_F(ShopTest, EachWaitIsOneStepShorterDownToTheFloor) {
    // 1/64 s frames add up exactly; a wait ends in the first frame at or after its length.
    constexpr float kFrame = 1.0f / 64.0f;
    // Thirty trunks in threes make ten batches and nine waits, just enough to reach the floor of
    // 0.1. The waits add up to 2.7 s, well within the 5 s stepped below.
    MakeTractor(std::vector<int>(30, 1));
    ShopLogic& shop = MakeShop(kExamplePace);
    StepFrames(1, kFrame);

    shop.Interact(*tractor);
    StepSeconds(5.0f, kFrame);

    const std::vector<double> batches = BatchTimes();
    ASSERT_EQ(batches.size(), 10u);  // ten batches of three
    const float expected[] = {0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f};
    for (std::size_t i = 0; i + 1 < batches.size(); ++i) {
        const double gap = batches[i + 1] - batches[i];
        // The small slack absorbs float rounding in the expected values. For example, 0.45 s is
        // 28.8 frames, so that wait ends after 29 frames, at 0.453125 s.
        EXPECT_GE(gap, expected[i] - 1e-6) << "wait after batch " << i;
        EXPECT_LT(gap, expected[i] + kFrame) << "wait after batch " << i;
    }
}

TEST_F(ShopTest, ATrunkPaysItsOwnWorthWhenItsJumpLands) {
    MakeTractor({1, 2, 3});
    ShopLogic& shop = MakeShop(kExamplePace);
    StepFrames(1);

    shop.Interact(*tractor);
    StepSeconds(0.28f);
    // TimeOf gives -1 for something that has not happened. The steps of 0.28 s and then 0.04 s
    // bracket the landing.
    EXPECT_EQ(TimeOf("coins +3"), -1.0) << "paid before landing";
    StepSeconds(0.04f);

    // Last collected first: the top of the body is the trunk worth 3.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"body 2", "body 1", "body 0", "coins +3", "coins +2", "coins +1"}));
    EXPECT_EQ(hub->CurrentCoinsAmount(), 6);
    for (std::size_t i = 0; i < trunks.size(); ++i) {
        // A handle turns false once its target is destroyed. The Resource goes at payment, while
        // the object carrying it outlives that moment.
        EXPECT_FALSE(trunks[i]) << "a sold trunk loses its Resource";
        ASSERT_TRUE(trunkObjects[i]) << "its object stays where the jump ended";
        const Norix::Vec3 at = trunkObjects[i]->GetTransform().Position();
        EXPECT_NEAR(glm::distance(at, Norix::Vec3(10.0f, 2.0f, 0.0f)), 0.0f, 1e-4f);
    }
}

TEST_F(ShopTest, EverySaleSoundsItsCoinsTheMomentTheTrunkLands) {
    NorixTest::SoundRecording recording(GetEngine(), DataDir());
    const Tractor::SoundCue& sale = SoundTest::SteadySounds(GetEngine()).sale;
    MakeTractor({4});
    ShopLogic& shop = MakeShop(kExamplePace);
    std::vector<std::size_t> paid;
    // Notes how many samples had been heard when the payment was made, which ties the payment to a
    // position in the recording.
    auto paying = shop.CreateCoinCallback.Connect([&](std::int32_t) { paid.push_back(recording.Heard()); });
    StepFrames(3);

    shop.Interact(*tractor);
    StepSeconds(1.0f);

    ASSERT_EQ(paid.size(), 1u);
    // Seconds times the sample rate gives samples. Recording began a few frames before Interact,
    // so this is a lower bound; the exact match is the StartOf check below.
    EXPECT_GE(paid[0], static_cast<std::size_t>(ShopLogic::kJumpDuration * NorixTest::SoundRecording::kRate))
        << "the coins rang before the trunk had landed";
    EXPECT_TRUE(recording.SilentBetween(0, paid[0]));
    EXPECT_EQ(recording.StartOf(sale.name, sale.volume), static_cast<long>(paid[0]));
}

TEST_F(ShopTest, ASoldTrunkShrinksIntoTheShopAndIsGoneSoNoPileBuildsUp) {
    MakeTractor({1, 2, 3});
    ShopLogic& shop = MakeShop(kExamplePace);
    StepFrames(1);
    shop.Interact(*tractor);
    StepSeconds(ShopLogic::kJumpDuration + kFrame);
    ASSERT_EQ(hub->CurrentCoinsAmount(), 6);

    // At four fifths of the stowing time the objects must still exist but be visibly smaller; the
    // remaining fifth plus one frame then has to remove them.
    StepSeconds(shop.stowDuration * 0.8f);
    for (const auto& object : trunkObjects) {
        ASSERT_TRUE(object) << "gone before it has shrunk";
        EXPECT_LT(object->GetTransform().LocalScale().x, 0.8f);
    }
    StepSeconds(shop.stowDuration * 0.2f + kFrame);
    for (const auto& object : trunkObjects)
        EXPECT_FALSE(object) << "a sold trunk stays on the shop's counter";
}

TEST_F(ShopTest, LeavingInTheMiddleOfAWaitKeepsTheRestInTheBodyAndPaysForTrunksInTheAir) {
    // The worth 5, 6 and 7 sits on top and leaves first, so the first batch pays 18 and the four
    // trunks worth 1 remain.
    MakeTractor({1, 1, 1, 1, 5, 6, 7});
    ShopLogic& shop = MakeShop(kExamplePace);
    StepFrames(1);

    shop.Interact(*tractor);
    StepSeconds(0.1f);
    // At 0.1 s the first batch is still in the air and the 0.5 s wait is running, so leaving must
    // cancel the wait but not the payments.
    shop.EndInteraction();
    StepSeconds(2.0f);

    EXPECT_EQ(tractor->ContainedResourcesNumber(), 4);
    EXPECT_EQ(hub->CurrentCoinsAmount(), 18);
}

TEST_F(ShopTest, AVisitUnloadsThroughOneRoutineAndComingBackStartsOverAtTheFirstWait) {
    MakeTractor(std::vector<int>(12, 1));
    ShopLogic& shop = MakeShop(kExamplePace);
    StepFrames(1);

    shop.Interact(*tractor);
    // Were a second routine started here, another batch would leave at once and the count would be
    // 6 instead of 9.
    shop.Interact(*tractor);  // a second entry report within the visit changes nothing
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 9);
    StepSeconds(1.0f);  // batches at 0, 0.5 and 0.95
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 3);

    shop.EndInteraction();
    // Drops the first visit's entries so that BatchTimes sees the new visit alone.
    happenings.clear();
    shop.Interact(*tractor);
    StepSeconds(0.6f);
    const std::vector<double> batches = BatchTimes();
    ASSERT_EQ(batches.size(), 1u) << "the first wait of a new visit is the full default";
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 0);
}

TEST_F(ShopTest, ADrainedShopTakesNothingMoreUntilTheBodyLeavesAndComesBack) {
    MakeTractor({1});
    ShopLogic& shop = MakeShop(kExamplePace);
    shop.Interact(*tractor);
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 0);

    // A trunk collected while still inside stays in the body.
    Norix::SceneObject& late = CreateObject("Late trunk");
    auto* resource = late.AddComponent<Tractor::Resource>();
    // Pushed straight into the body, without a new entry report to the shop.
    ASSERT_TRUE(tractor->GetBody()->TryPush(*resource));
    // Longer than the longest wait, so an unloading routine that was still alive would have taken
    // the late trunk.
    StepSeconds(2.0f);
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 1);

    shop.EndInteraction();
    shop.Interact(*tractor);
    EXPECT_EQ(tractor->ContainedResourcesNumber(), 0);
}

TEST_F(ShopTest, LeavingAfterASaleEndsTheVisitOnceAndAnEmptyVisitEndsSilently) {
    MakeTractor({4});
    ShopLogic& shop = MakeShop(kExamplePace);
    int ended = 0;
    shop.EndInteractionCallback.Add([&ended] { ++ended; });

    shop.Interact(*tractor);
    StepSeconds(0.4f);
    // The body is empty and the trunk paid for, yet the visit lasts until EndInteraction is
    // called.
    EXPECT_TRUE(shop.HasInteraction());
    shop.EndInteraction();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(shop.HasInteraction());

    shop.Interact(*tractor);  // nothing left to sell
    StepSeconds(0.4f);
    shop.EndInteraction();
    // A visit that sold nothing does not raise the callback, so the count stays at 1.
    EXPECT_EQ(ended, 1);
}

TEST_F(ShopTest, ASaleNobodyListensToIsLoggedAndCountsNoCoins) {
    MakeTractor({9});
    ShopLogic& shop = MakeShop(kExamplePace);
    // Removes the fixture's listener as well, the one through which sales reach the hub's coins.
    shop.CreateCoinCallback.Clear();

    shop.Interact(*tractor);
    StepSeconds(0.4f);

    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "CreateCoinCallback has no listeners."));
    // The trunk is used up even though nobody received its worth.
    EXPECT_FALSE(trunks[0]);
    EXPECT_EQ(hub->CurrentCoinsAmount(), 0);
}

}  // namespace
}  // namespace StationsTest
