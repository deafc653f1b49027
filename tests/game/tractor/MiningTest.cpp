// The miner: hits at the tractor's hit rate from its async loop, stage by stage to the felling of a tree,
// the pacing of odd rates, the shake of the hit object, the crusher's heat and cooling, and the objects that
// leave, vanish or arrive together.
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "game/tractor/Miner.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/world/StoppingWall.h"
#include "tests/game/tractor/TractorFixture.h"

namespace TractorTest {
namespace {

using Norix::Vec3;

// Frames of 1/16 s: every time on the manual clock is exact, so 250 ms are exactly four frames.
constexpr float kExactFrame = 0.0625f;
const Vec3 kInFront(0.0f, 0.0f, 3.1f);

class MiningTest : public TractorFixture {
protected:
    Tractor::Tractor& MakeMiningTractor(float hitsPerSecond, float timeBeforeHeat = 100.0f) {
        Config().baseHitPerSecond = hitsPerSecond;
        Config().timeBeforeHeat = timeBeforeHeat;
        Tractor::Tractor& tractor = MakeTractor();
        tractor.Init(nullptr);
        initTime = Norix::Time::RealtimeSinceStartup();
        return tractor;
    }

    // Hits the tree has taken so far: the hits of its finished stages plus those of the current one.
    static int HitsTaken(const Tractor::DestructedByStepsObject& tree) {
        int hits = static_cast<int>(tree.acceptedHitsOnCurrentStep);
        for (int i = 0; i < tree.currentStep && i < static_cast<int>(tree.destroyingSteps.size()); ++i)
            hits += tree.destroyingSteps[static_cast<std::size_t>(i)].hitsForDestructing;
        return tree.Disabled() ? hits - static_cast<int>(tree.acceptedHitsOnCurrentStep) : hits;
    }

    // Steps exact frames and returns, for every hit, the seconds after Init at which it landed.
    std::vector<double> HitTimes(const Tractor::DestructedByStepsObject& tree, int frames) {
        std::vector<double> times;
        int seen = HitsTaken(tree);
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, kExactFrame);
            for (int now = HitsTaken(tree); seen < now; ++seen)
                times.push_back(Norix::Time::RealtimeSinceStartup() - initTime);
        }
        return times;
    }

    double initTime = 0.0;
};

TEST_F(MiningTest, FellsAThreeStageTreeAtTheHitRate) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {3, 4, 5});
    MakeLevelWorld();
    int felled = 0;
    hub->DestructedObjectCallback.Add([&](Tractor::DestructedByStepsObject&) { ++felled; });
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f);

    const std::vector<double> times = HitTimes(tree, 60);
    ASSERT_EQ(times.size(), 12u);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_DOUBLE_EQ(times[i], 0.25 * static_cast<double>(i + 1)) << "hit " << i + 1;
    EXPECT_TRUE(tree.Disabled());
    EXPECT_EQ(tree.currentStep, 3);
    EXPECT_FALSE(tree.mainCollider);
    EXPECT_EQ(felled, 1);
    EXPECT_EQ(world->droppedResources.size(), 3u);  // one trunk per stage
    EXPECT_FALSE(tractor.miner->IsMiningNow());
    EXPECT_TRUE(tractor.CanMove());
}

TEST_F(MiningTest, TheLastStageRaisesTheDestroyRequestAfterLeavingTheTouchedList) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1, 3});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f);
    std::vector<std::string> order;
    tree.DestroyCallback.Add([&](Tractor::DestructedByStepsObject&) {
        order.push_back(tractor.miner->IsMiningNow() ? "destroy while listed" : "destroy");
    });
    tree.DestructionRequiredCallback.Add(
        [&](Tractor::DestructedByStepsObject&) { order.push_back("destruction"); });
    HitTimes(tree, 40);
    EXPECT_EQ(order, (std::vector<std::string>{"destruction", "destroy", "destruction"}));
}

TEST_F(MiningTest, WaitsBetweenPassesAreTheRateRoundedHalfToEven) {
    const struct {
        float hitsPerSecond;
        int milliseconds;
    } cases[] = {
        {4.0f, 250},  {3.0f, 333},       {6.0f, 167},  // 166.67 rounds up
        {400.0f, 2},                                   // 2.5 rounds to the even 2
        {80.0f, 12},                                   // 12.5 rounds to 12
        {16.0f, 62},                                   // 62.5 rounds to 62
        {2000.0f, 1},                                  // 0.5 would round to 0: a zero wait is never made
        {1e9f, 1},    {1e-30f, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tractor::Miner::HitDelayMilliseconds(c.hitsPerSecond), c.milliseconds) << c.hitsPerSecond;
}

TEST_F(MiningTest, AnUpgradeChangesThePaceFromTheNextWait) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1000});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(2.0f);
    EXPECT_EQ(HitTimes(tree, 16).size(), 2u);  // 0.5 s and 1.0 s
    tractor.configurator->MultiplyHitsPerSecond(4.0f);
    // The wait begun at 1.0 s keeps its 0.5 s; then every 125 ms: 1.5, 1.625, 1.75, 1.875 and 2.0 s.
    EXPECT_EQ(HitTimes(tree, 16).size(), 5u);
}

TEST_F(MiningTest, ARateThatIsNotPositiveHitsNothingAndTheLoopStillYields) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1000});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f);
    for (float factor : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        tractor.configurator->MultiplyHitsPerSecond(factor);
        HitTimes(tree, 5);  // the pass already waiting may still land
        EXPECT_TRUE(HitTimes(tree, 32).empty()) << factor;
        EXPECT_TRUE(tractor.miner->IsMiningNow());
        tractor.configurator->MultiplyHitsPerSecond(1.0f);
        EXPECT_FALSE(HitTimes(tree, 8).empty()) << "hits resume after " << factor;
    }
}

TEST_F(MiningTest, AVeryHighRateHitsAtMostOncePerFrame) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {100000});
    MakeLevelWorld();
    MakeMiningTractor(5000.0f);
    StepFrames(2, kExactFrame);
    EXPECT_EQ(HitTimes(tree, 10).size(), 10u);
}

TEST_F(MiningTest, ShakesTheHitObjectAboutXAndZKeepingItsHeading) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1000});
    tree.CacheTransform().SetRotation(Norix::QuatFromEuler(Vec3(0.0f, 30.0f, 0.0f)));
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f);
    const Tractor::ShakingConfig& shaking = *tractor.config->shakingConfig;
    ASSERT_EQ(HitTimes(tree, 4).size(), 1u);
    float lastProgress = tree.shaking.progress;
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1, kExactFrame);
        const Vec3 euler = Norix::EulerFromQuat(tree.currentRendererTransform->Rotation());
        EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
        EXPECT_NEAR(euler.x, euler.z, 1e-3f);
        // A sawtooth: the tilt follows the phase before the step, rising from -amplitude to 0 twice over.
        const float tilt = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
        const float rise = lastProgress > 1.0f ? lastProgress - 2.0f : lastProgress - 1.0f;
        EXPECT_NEAR(tilt, rise * shaking.amplitude, 1e-3f);
        // The phase rises by frame time / duration and starts again once it has passed 2.
        const float expected = lastProgress > 2.0f ? 0.0f : lastProgress + kExactFrame / shaking.duration;
        EXPECT_NEAR(tree.shaking.progress, expected, 1e-5f);
        lastProgress = tree.shaking.progress;
    }
}

TEST_F(MiningTest, TheCrusherHeatsAfterTimeBeforeHeatAndCoolsWhenNothingIsMinedHard) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {3, 4, 5});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f, 1.0f);
    const Tractor::Miner& miner = *tractor.miner;
    const Norix::Material& steel = *miner.material;
    EXPECT_EQ(steel.GetColor(), miner.defaultColor);

    // Five hits 0.25 s apart make exactly 1.0 s of mining, which does not exceed the limit.
    ASSERT_EQ(HitTimes(tree, 20).size(), 5u);
    EXPECT_TRUE(miner.HardMinedObjects().empty());
    EXPECT_EQ(steel.GetColor(), miner.defaultColor);
    ASSERT_EQ(HitTimes(tree, 4).size(), 1u);  // the sixth: 1.25 s
    EXPECT_EQ(miner.HardMinedObjects().size(), 1u);
    EXPECT_NE(steel.GetColor(), miner.defaultColor);

    const auto distance = [](const Norix::Color& a, const Norix::Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    float toHeat = distance(steel.GetColor(), miner.targetHeatColor);
    for (int frame = 0; frame < 20; ++frame) {
        StepFrames(1, kExactFrame);
        EXPECT_LE(distance(steel.GetColor(), miner.targetHeatColor), toHeat);
        toHeat = distance(steel.GetColor(), miner.targetHeatColor);
    }
    EXPECT_LT(toHeat, 0.15f * distance(miner.defaultColor, miner.targetHeatColor));

    HitTimes(tree, 16);  // the tree falls: nothing is mined hard any more
    ASSERT_TRUE(tree.Disabled());
    EXPECT_TRUE(miner.HardMinedObjects().empty());
    StepFrames(200, kExactFrame);
    EXPECT_LT(distance(steel.GetColor(), miner.defaultColor), 1e-4f);
}

TEST_F(MiningTest, AnObjectThatLeavesIsNoLongerHitAndStartsItsMiningTimeAfresh) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1000});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f);
    ASSERT_EQ(HitTimes(tree, 12).size(), 3u);
    EXPECT_FLOAT_EQ(tree.GetDestroyingTime(), 0.5f);

    tree.CacheTransform().SetPosition(Vec3(50.0f, 0.0f, 0.0f));
    EXPECT_TRUE(HitTimes(tree, 12).empty());
    EXPECT_FALSE(tractor.miner->IsMiningNow());
    EXPECT_EQ(tree.GetDestroyingTime(), 0.0f);

    tree.CacheTransform().SetPosition(kInFront);
    ASSERT_EQ(HitTimes(tree, 4).size(), 1u);
    EXPECT_EQ(tree.GetDestroyingTime(), 0.0f);  // the first hit after the return adds nothing
}

TEST_F(MiningTest, ObjectsTouchedTogetherAreHitInOnePassInTheOrderTheyArrived) {
    Tractor::DestructedByStepsObject& first = MakeTree(Vec3(-0.8f, 0.0f, 3.1f), {1});
    Tractor::DestructedByStepsObject& second = MakeTree(Vec3(0.8f, 0.0f, 3.1f), {5});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f);
    StepFrames(1, kExactFrame);
    ASSERT_EQ(tractor.miner->CollidedObjects().size(), 2u);
    ASSERT_EQ(tractor.miner->CollidedObjects()[0], &first);

    std::vector<std::string> hits;
    first.DestroyCallback.Add([&](Tractor::DestructedByStepsObject&) {
        hits.push_back("first felled; second has " + std::to_string(second.acceptedHitsOnCurrentStep));
    });
    StepFrames(3, kExactFrame);
    EXPECT_EQ(hits, (std::vector<std::string>{"first felled; second has 0"}));
    EXPECT_EQ(second.acceptedHitsOnCurrentStep, 1u);  // still hit in the pass that felled the first
    EXPECT_EQ(tractor.miner->CollidedObjects().size(), 1u);
}

TEST_F(MiningTest, AnObjectWithTwoCollidersInTheVolumeIsListedTwiceAndHitTwicePerPass) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1000});
    Norix::SceneObject& branch = CreateObject("Branch", &tree.CacheTransform());
    branch.AddComponent<Norix::BoxCollider>();
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f);
    StepFrames(1, kExactFrame);
    // The second collider sits on a child: only the tree's own object carries the destructible.
    EXPECT_EQ(tractor.miner->CollidedObjects().size(), 1u);

    tree.GetSceneObject().AddComponent<Norix::BoxCollider>();
    StepFrames(1, kExactFrame);
    ASSERT_EQ(tractor.miner->CollidedObjects().size(), 2u);
    const std::uint32_t before = tree.acceptedHitsOnCurrentStep;
    StepFrames(4, kExactFrame);
    EXPECT_EQ(tree.acceptedHitsOnCurrentStep - before, 2u);
}

TEST_F(MiningTest, AnObjectDestroyedByOtherCodeIsDroppedAndTheCrusherCools) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1000});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f, 0.1f);
    ASSERT_EQ(HitTimes(tree, 8).size(), 2u);
    const Tractor::Miner& miner = *tractor.miner;
    ASSERT_EQ(miner.HardMinedObjects().size(), 1u);

    Norix::Destroy(&tree.GetSceneObject());  // no trigger exit comes for a destroyed collider
    StepFrames(4, kExactFrame);
    EXPECT_FALSE(miner.IsMiningNow());
    EXPECT_TRUE(miner.HardMinedObjects().empty());
    EXPECT_TRUE(tractor.CanMove());
    StepFrames(200, kExactFrame);
    const Norix::Color color = miner.material->GetColor();
    EXPECT_NEAR(color.r, miner.defaultColor.r, 1e-4f);
    EXPECT_NEAR(color.g, miner.defaultColor.g, 1e-4f);
    EXPECT_NEAR(color.b, miner.defaultColor.b, 1e-4f);
}

TEST_F(MiningTest, DisablingTheMinerEndsTheLoopAndCoolsTheCrusherAtOnce) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1000});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f, 0.1f);
    ASSERT_EQ(HitTimes(tree, 12).size(), 3u);
    Tractor::Miner& miner = *tractor.miner;
    ASSERT_NE(miner.material->GetColor(), miner.defaultColor);

    miner.SetEnabled(false);
    EXPECT_EQ(miner.material->GetColor(), miner.defaultColor);
    EXPECT_TRUE(HitTimes(tree, 32).empty());
    miner.SetEnabled(true);
    miner.Run();  // a stopped miner stays stopped
    EXPECT_TRUE(HitTimes(tree, 32).empty());
}

TEST_F(MiningTest, ATractorDestroyedByAHitsListenerEndsTheLoopQuietly) {
    Tractor::DestructedByStepsObject& tree = MakeTree(kInFront, {1});
    Tractor::DestructedByStepsObject& second = MakeTree(Vec3(0.8f, 0.0f, 3.1f), {5});
    MakeLevelWorld();
    Tractor::Tractor& tractor = MakeMiningTractor(4.0f);
    tree.DestroyCallback.Add(
        [&](Tractor::DestructedByStepsObject&) { Norix::Destroy(&tractor.GetSceneObject()); });
    StepFrames(40, kExactFrame);
    EXPECT_TRUE(tree.Disabled());
    EXPECT_EQ(second.acceptedHitsOnCurrentStep, 0u);  // the pass stopped with its miner
}

TEST_F(MiningTest, BeforeInitOnlyStoppingWallsAreNoticed) {
    MakeTree(kInFront, {1000});
    MakeLevelWorld();
    Norix::SceneObject& wall = CreateObject("Wall");
    wall.GetTransform().SetPosition(Vec3(0.0f, 0.5f, 2.6f));
    wall.AddComponent<Norix::BoxCollider>();
    wall.AddComponent<Tractor::StoppingWall>();
    Tractor::Tractor& tractor = MakeTractor();
    StepFrames(3);
    EXPECT_TRUE(tractor.miner->isTouchStoppingWall);
    EXPECT_FALSE(tractor.miner->IsMiningNow());
    tractor.Init(nullptr);
    StepFrames(30);
    EXPECT_FALSE(tractor.miner->IsMiningNow());  // the tree entered before Init and has not entered again

    wall.GetTransform().SetPosition(Vec3(50.0f, 0.0f, 0.0f));
    StepFrames(2);
    EXPECT_FALSE(tractor.miner->isTouchStoppingWall);
}

TEST_F(MiningTest, LerpColorsClosesTheFrameShareOfTheDistanceUntilTheColoursAreEqual) {
    StepFrames(1);  // a 0.02 s frame
    const Norix::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    const struct {
        Norix::Color from;
        float duration;
        bool changed;
        float red;
    } cases[] = {
        {black, 0.2f, true, 0.1f},                     // a tenth of the way
        {black, 0.01f, true, 1.0f},                    // the share is clamped to 1
        {black, 0.0f, true, 1.0f},                     // no duration: all the way
        {white, 0.2f, false, 1.0f},                    // equal
        {{1.0f - 5e-6f, 1, 1, 1}, 0.2f, false, 1.0f},  // within the equality limit: reported equal
    };
    for (const auto& c : cases) {
        Norix::Color result{};
        EXPECT_EQ(Tractor::Miner::LerpColors(c.from, white, c.duration, result), c.changed) << c.from.r;
        EXPECT_NEAR(result.r, c.red, 1e-6f);
        EXPECT_EQ(result.a, 1.0f);
    }
}

}  // namespace
}  // namespace TractorTest
