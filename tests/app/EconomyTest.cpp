// The game's economy, played by the bot from an empty data folder over the fifteen levels: buying upgrades at
// the repair station through its screen keeps every level between one and five minutes of game time and buys
// each of the six upgrades, the saved progress holds what was bought and what is left; a bot that never buys
// is much slower in the late levels.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/state/ProjectData.h"
#include "game/world/SaveLoadController.h"
#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

constexpr int kLevels = 15;
constexpr int kFramesPerLevel = 10 * 60 * 60;

class EconomyTest : public AppFixture {
protected:
    std::vector<Tractor::LevelReport> Play(bool noUpgrades) {
        auto runner = Launch(true, kLevels, noUpgrades);
        EXPECT_TRUE(StepUntil(
            *runner, [&] { return runner->Done(); }, kLevels * kFramesPerLevel));
        runner->GetEngine().ApplicationQuit();
        EXPECT_FALSE(runner->Stuck());
        EXPECT_EQ(runner->Errors(), std::vector<std::string>{});
        return runner->Reports();
    }

    static Tractor::ProjectData Saved() {
        Tractor::ProjectData progress;
        EXPECT_TRUE(Tractor::SaveLoadController().TryGet(progress));
        return progress;
    }
};

TEST_F(EconomyTest, UpgradesBoughtOnTheRepairScreenKeepEveryLevelBetweenOneAndFiveMinutes) {
    const std::vector<Tractor::LevelReport> bought = Play(false);
    ASSERT_EQ(bought.size(), static_cast<std::size_t>(kLevels));
    int coins = 0;
    int upgrades = 0;
    for (const Tractor::LevelReport& level : bought) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        EXPECT_GE(level.seconds, 60.0);
        EXPECT_LE(level.seconds, 300.0);
        EXPECT_EQ(level.coins, coins + level.coinsEarned - level.coinsSpent);
        EXPECT_GE(level.coins, 0);
        coins = level.coins;
        upgrades += level.upgradesBought;
    }
    const Tractor::ProjectData progress = Saved();
    EXPECT_EQ(progress.coinsNumber, coins);
    const Tractor::UpgradesLevelData& levels = progress.upgradesModel.levels;
    const std::vector<std::uint32_t> each{levels.crusherDisksNumberLevel, levels.toothNumberLevel,
                                          levels.toothSizeLevel,          levels.disckRotationSpeedLevel,
                                          levels.vehiclesLevel,           levels.bodyCapacityLevel};
    EXPECT_EQ(std::accumulate(each.begin(), each.end(), 0u), static_cast<std::uint32_t>(upgrades));
    for (std::uint32_t level : each)
        EXPECT_GT(level, 0u) << "every upgrade is worth buying at some point";
    EXPECT_GE(upgrades, kLevels) << "a level's earnings buy one or two upgrades";
}

TEST_F(EconomyTest, ATractorThatIsNeverUpgradedIsMuchSlowerInTheLateLevels) {
    const std::vector<Tractor::LevelReport> bought = Play(false);
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    const std::vector<Tractor::LevelReport> plain = Play(true);
    ASSERT_EQ(bought.size(), static_cast<std::size_t>(kLevels));
    ASSERT_EQ(plain.size(), static_cast<std::size_t>(kLevels));
    for (const Tractor::LevelReport& level : plain)
        EXPECT_EQ(level.upgradesBought, 0);
    for (int level = kLevels - 3; level < kLevels; ++level)
        EXPECT_GT(plain[level].seconds, 2.5 * bought[level].seconds) << "level " << level + 1;
    EXPECT_GT(plain.back().seconds, 2.0 * plain.front().seconds) << "the levels grow harder";
}

}  // namespace
}  // namespace AppTest
