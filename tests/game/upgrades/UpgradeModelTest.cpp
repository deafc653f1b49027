// The upgrade model: its six keys, the factors it derives by geometric progression, its two views and the
// one event a purchase raises.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/state/GeometricProgression.h"
#include "game/upgrades/UpgradeModel.h"
#include "tests/support/EngineFixture.h"

namespace Tractor {
namespace {

// Checks how purchased levels and amounts become the factors the game uses. Purchases enter
// through SetFromUI under a string key and saved records through SetFromGame; GetForGame then
// returns the stored levels and amounts together with the values derived from them. The
// progression is tested on its own first, so later tests can use GeometricProgression itself as an
// expected value. Each test works on its own model, held by the fixture. Many float comparisons
// are exact, so even a reordered multiplication in the model can fail them.
struct ProgressionCase {
    float multiplier;
    std::uint32_t level;
    float expected;
};

class GeometricProgressionTest : public ::testing::TestWithParam<ProgressionCase> {};

// The comparison is exact rather than approximate, so it fixes how the result is rounded as well
// as its value. From level 1 on, the value is the multiplier to the power level - 1, times the
// multiplier once more: 2 at level 3 is 4 * 2 = 8.
TEST_P(GeometricProgressionTest, IsOneAtLevelZeroAndOtherwiseThePowerTimesTheMultiplier) {
    EXPECT_EQ(GeometricProgression(GetParam().multiplier, GetParam().level), GetParam().expected);
}

// Level 0 gives 1 even for a multiplier of 0, while 0 at level 2 gives 0. The 1.1 row spells out
// its expected value as a power and a final multiplication because 1.1 has no exact float form,
// and a single power of 4 could round differently.
INSTANTIATE_TEST_SUITE_P(Cases, GeometricProgressionTest,
                         ::testing::Values(ProgressionCase{2.0f, 0, 1.0f}, ProgressionCase{7.5f, 0, 1.0f},
                                           ProgressionCase{0.0f, 0, 1.0f}, ProgressionCase{2.0f, 1, 2.0f},
                                           ProgressionCase{2.0f, 3, 8.0f}, ProgressionCase{1.5f, 2, 2.25f},
                                           ProgressionCase{1.1f, 4, std::pow(1.1f, 3.0f) * 1.1f},
                                           ProgressionCase{0.5f, 3, 0.125f},
                                           ProgressionCase{1.0f, 1000, 1.0f},
                                           ProgressionCase{0.0f, 2, 0.0f}));

class UpgradeModelTest : public NorixTest::EngineFixture {
protected:
    UpgradeModel model;
};

// The keys are plain strings that callers pass to SetFromUI, and the tests below use the literals
// instead of the constants. Changing a constant without its callers would send purchases to a key
// the game view ignores.
TEST_F(UpgradeModelTest, TheKeysAreTheSixUpgradeNames) {
    EXPECT_EQ(UpgradeModel::SawRing, "RING");
    EXPECT_EQ(UpgradeModel::SawTooth, "TOOTH");
    EXPECT_EQ(UpgradeModel::SawSize, "SIZE");
    EXPECT_EQ(UpgradeModel::SawSpin, "SPIN");
    EXPECT_EQ(UpgradeModel::WheelsSpeed, "SPEED");
    EXPECT_EQ(UpgradeModel::BodyCapacity, "CAPACITY");
}

// Level 0 makes each progression 1, so an untouched model leaves hits and speed unscaled.
TEST_F(UpgradeModelTest, ANewModelHasEveryUpgradeAtLevelZeroAndAmountOne) {
    const GameUpgradesModel game = model.GetForGame();
    for (const std::uint32_t level :
         {game.levels.crusherDisksNumberLevel, game.levels.vehiclesLevel, game.levels.toothNumberLevel,
          game.levels.toothSizeLevel, game.levels.bodyCapacityLevel, game.levels.disckRotationSpeedLevel})
        EXPECT_EQ(level, 0u);
    for (const float amount : {game.amounts.crusherDisksNumberAmount, game.amounts.vehiclesAmount,
                               game.amounts.toothNumberAmount, game.amounts.toothSizeAmount,
                               game.amounts.bodyCapacityAmount, game.amounts.disckRotationSpeedAmount})
        EXPECT_EQ(amount, 1.0f);
    EXPECT_EQ(game.bodyCapacity, 1);
    EXPECT_EQ(game.totalHitsMultiplier, 1.0f);
    EXPECT_EQ(game.speedMultiplier, 1.0f);
    // This one starts at 0, not 1, and stays 0 in the later tests even after SPIN is bought: the
    // spin upgrade acts through totalHitsMultiplier instead.
    EXPECT_EQ(game.disksRotationSpeedMultiplier, 0.0f);
    EXPECT_EQ(game.toothSizeMultiplier, 1.0f);
}

// All six levels differ, and so do all six amounts, so two keys swapped in the mapping would show
// up as wrong numbers. The keys are set in a different order from the record's fields, which rules
// out a mapping by position.
TEST_F(UpgradeModelTest, EachKeyLandsInItsOwnLevelAndAmountFields) {
    model.SetFromUI("RING", 1, 2.0f);
    model.SetFromUI("TOOTH", 2, 3.0f);
    model.SetFromUI("SIZE", 3, 4.0f);
    model.SetFromUI("SPIN", 4, 5.0f);
    model.SetFromUI("SPEED", 5, 6.0f);
    model.SetFromUI("CAPACITY", 6, 7.0f);
    const GameUpgradesModel game = model.GetForGame();
    EXPECT_EQ(game.levels.crusherDisksNumberLevel, 1u);
    EXPECT_EQ(game.levels.toothNumberLevel, 2u);
    EXPECT_EQ(game.levels.toothSizeLevel, 3u);
    EXPECT_EQ(game.levels.disckRotationSpeedLevel, 4u);
    EXPECT_EQ(game.levels.vehiclesLevel, 5u);
    EXPECT_EQ(game.levels.bodyCapacityLevel, 6u);
    EXPECT_EQ(game.amounts.crusherDisksNumberAmount, 2.0f);
    EXPECT_EQ(game.amounts.toothNumberAmount, 3.0f);
    EXPECT_EQ(game.amounts.toothSizeAmount, 4.0f);
    EXPECT_EQ(game.amounts.disckRotationSpeedAmount, 5.0f);
    EXPECT_EQ(game.amounts.vehiclesAmount, 6.0f);
    EXPECT_EQ(game.amounts.bodyCapacityAmount, 7.0f);
    EXPECT_EQ(model.GetUpgradeLevelByKey("SPIN"), 4);
}

// The speed factor depends on SPEED alone, here 1.5 squared = 2.25. The hit factor is the product
// of four progressions: RING, SIZE, SPIN and TOOTH.
TEST_F(UpgradeModelTest, FactorsFollowTheGeometricProgressionOfEachUpgrade) {
    model.SetFromUI("SPEED", 2, 1.5f);
    EXPECT_EQ(model.GetForGame().speedMultiplier, 2.25f);

    model.SetFromUI("RING", 2, 2.0f);   // 4
    model.SetFromUI("SIZE", 3, 1.5f);   // 3.375
    model.SetFromUI("SPIN", 1, 1.25f);  // 1.25
    model.SetFromUI("TOOTH", 0, 9.0f);  // 1, whatever the amount
    const GameUpgradesModel game = model.GetForGame();
    // The product is 4 * 3.375 * 1.25 * 1 = 16.875. The brackets show the order in which the
    // factors are combined.
    EXPECT_EQ(game.totalHitsMultiplier, ((4.0f * 3.375f) * 1.25f) * 1.0f);
    // The tooth size grows by 0.1 per SIZE level and ignores the amount: level 3 gives 1 + 0.3.
    // The tolerant comparison is needed because 0.1 is not exact in binary.
    EXPECT_FLOAT_EQ(game.toothSizeMultiplier, 1.3f);  // by the SIZE level alone
    EXPECT_EQ(game.disksRotationSpeedMultiplier, 0.0f);
}

struct CapacityCase {
    float amount;
    std::int32_t capacity;
};

// The fixture base is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class BodyCapacityTest : public UpgradeModelTest, public ::testing::WithParamInterface<CapacityCase> {};

// The level is 3 in each case yet has no effect. Capacity is the amount itself, not a progression:
// 12.5 gives 12, where a progression would give about 1953.
TEST_P(BodyCapacityTest, IsTheCapacityAmountRoundedHalfToEven) {
    model.SetFromUI("CAPACITY", 3, GetParam().amount);
    EXPECT_EQ(model.GetForGame().bodyCapacity, GetParam().capacity);
}

// The pair 12.5 and 13.5 tells the rounding rule apart from rounding half up, which would give 13
// for the first. The last two rows cover amounts with no int32 value: NaN becomes 0 and 1e20 is
// clamped to the maximum. A bare cast would be undefined behaviour for both.
INSTANTIATE_TEST_SUITE_P(Amounts, BodyCapacityTest,
                         ::testing::Values(CapacityCase{12.5f, 12}, CapacityCase{13.5f, 14},
                                           CapacityCase{12.4f, 12}, CapacityCase{12.6f, 13},
                                           CapacityCase{0.5f, 0}, CapacityCase{20.0f, 20},
                                           CapacityCase{std::numeric_limits<float>::quiet_NaN(), 0},
                                           CapacityCase{1e20f, std::numeric_limits<std::int32_t>::max()}));

TEST_F(UpgradeModelTest, SetFromGameRestoresLevelsAndAmountsAndRecomputesTheFactors) {
    GameUpgradesModel saved;
    // The constructor takes the levels in field order: disks, vehicles, tooth number, tooth size,
    // capacity, rotation speed.
    saved.levels = UpgradesLevelData(1, 2, 3, 4, 5, 6);
    saved.amounts.crusherDisksNumberAmount = 1.5f;
    saved.amounts.vehiclesAmount = 2.0f;
    saved.amounts.toothNumberAmount = 1.25f;
    saved.amounts.toothSizeAmount = 1.1f;
    saved.amounts.bodyCapacityAmount = 15.0f;
    saved.amounts.disckRotationSpeedAmount = 1.05f;
    // The derived fields carry an impossible 99, so a value copied from the record instead of
    // recomputed would be noticed.
    saved.bodyCapacity = 99;
    saved.totalHitsMultiplier = 99.0f;
    saved.speedMultiplier = 99.0f;
    saved.disksRotationSpeedMultiplier = 99.0f;
    saved.toothSizeMultiplier = 99.0f;

    int raised = 0;
    // The listener is added before the restore, so the zero below proves that loading a record
    // does not count as a purchase.
    model.UpgradedCallback.Add([&] { ++raised; });
    model.SetFromGame(saved);
    EXPECT_EQ(raised, 0);

    const GameUpgradesModel game = model.GetForGame();
    EXPECT_EQ(game.levels.crusherDisksNumberLevel, 1u);
    EXPECT_EQ(game.levels.vehiclesLevel, 2u);
    EXPECT_EQ(game.levels.toothNumberLevel, 3u);
    EXPECT_EQ(game.levels.toothSizeLevel, 4u);
    EXPECT_EQ(game.levels.bodyCapacityLevel, 5u);
    EXPECT_EQ(game.levels.disckRotationSpeedLevel, 6u);
    EXPECT_EQ(game.amounts.crusherDisksNumberAmount, 1.5f);
    EXPECT_EQ(game.amounts.vehiclesAmount, 2.0f);
    EXPECT_EQ(game.amounts.toothNumberAmount, 1.25f);
    EXPECT_EQ(game.amounts.toothSizeAmount, 1.1f);
    EXPECT_EQ(game.amounts.bodyCapacityAmount, 15.0f);
    EXPECT_EQ(game.amounts.disckRotationSpeedAmount, 1.05f);
    EXPECT_EQ(game.bodyCapacity, 15);
    EXPECT_EQ(game.speedMultiplier, GeometricProgression(2.0f, 2));
    // The factors stand in the order RING, SIZE, SPIN, TOOTH, as in the test above. With an exact
    // comparison, another order could differ in the last bit.
    EXPECT_EQ(game.totalHitsMultiplier, GeometricProgression(1.5f, 1) * GeometricProgression(1.1f, 4) *
                                            GeometricProgression(1.05f, 6) * GeometricProgression(1.25f, 3));
    EXPECT_EQ(game.disksRotationSpeedMultiplier, 0.0f);
    EXPECT_FLOAT_EQ(game.toothSizeMultiplier, 1.4f);
}

// The listener reads the model from inside the event. Seeing level 1 proves the purchase was
// stored before the event was raised, and the single element proves it was raised once.
TEST_F(UpgradeModelTest, APurchaseRaisesTheEventOnceAfterStoringIt) {
    std::vector<int> levelsSeen;
    model.UpgradedCallback.Add([&] { levelsSeen.push_back(model.GetUpgradeLevelByKey("TOOTH")); });
    model.SetFromUI("TOOTH", 1, 1.2f);
    EXPECT_THAT(levelsSeen, ::testing::ElementsAre(1));
}

// The store accepts any string as a key, but the game view has fields for the six known keys only.
// TURBO can therefore be read back by key while the factors stay as they were.
TEST_F(UpgradeModelTest, AnUnknownKeyIsStoredButIgnoredByTheGameView) {
    const GameUpgradesModel before = model.GetForGame();
    model.SetFromUI("TURBO", 4, 3.0f);
    EXPECT_EQ(model.GetUpgradeLevelByKey("TURBO"), 4);
    const GameUpgradesModel after = model.GetForGame();
    EXPECT_EQ(after.totalHitsMultiplier, before.totalHitsMultiplier);
    EXPECT_EQ(after.speedMultiplier, before.speedMultiplier);
    EXPECT_EQ(after.bodyCapacity, before.bodyCapacity);
}

// The return value alone cannot tell a missing key from one at level 0; the warning, which names
// the key, can.
TEST_F(UpgradeModelTest, ReadingTheLevelOfAKeyWithoutEntryGivesZeroAndAWarning) {
    EXPECT_EQ(model.GetUpgradeLevelByKey("NITRO"), 0);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Upgrade key NITRO is not in the upgrade model."));
}

}  // namespace
}  // namespace Tractor
