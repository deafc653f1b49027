// The game's economy, played by the bot: from an empty data folder over the fifteen levels, buying upgrades
// at the repair station through its screen keeps every level between one and five minutes of game time and
// buys each of the six upgrades, and the saved progress holds what was bought and what is left; a bot that
// never buys takes far longer over level 13 (the toughest) than over level 1, and longer than an upgraded
// tractor may take over any level. (tools/balance.py gives the whole table of both.)
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/saveload/SLComponent.h"
#include "game/state/ProjectData.h"
#include "game/upgrades/UpgradeModel.h"
#include "game/world/SaveLoadController.h"
#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

constexpr int kLevels = 15;
constexpr int kFramesPerLevel = 16 * 60 * 60;  // beyond the windowless run's 900 s for a level

class EconomyTest : public AppFixture {
protected:
    // The bot's levels from the saved progress on (an empty folder: level 1), `levels` of them.
    std::vector<Tractor::LevelReport> Play(int levels, bool noUpgrades) {
        auto runner = Launch(true, levels, noUpgrades);
        EXPECT_TRUE(StepUntil(
            *runner, [&] { return runner->Done(); }, levels * kFramesPerLevel));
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
    const std::vector<Tractor::LevelReport> bought = Play(kLevels, false);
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
    const std::vector<Tractor::LevelReport> first = Play(1, true);
    Tractor::ProjectData atThirteen;  // as the game saves it on reaching level 13 with nothing bought
    atThirteen.currentLevelIndex = 13;
    atThirteen.upgradesModel = Tractor::UpgradeModel().GetForGame();
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(atThirteen));
    const std::vector<Tractor::LevelReport> thirteenth = Play(1, true);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(thirteenth.size(), 1u);
    EXPECT_EQ(thirteenth[0].level, 13);
    EXPECT_EQ(first[0].upgradesBought + thirteenth[0].upgradesBought, 0);
    EXPECT_GT(thirteenth[0].seconds, 3.0 * first[0].seconds) << "the levels grow harder";
    EXPECT_GT(thirteenth[0].seconds, 2.0 * 300.0) << "twice the most an upgraded tractor may take";
}

}  // namespace
}  // namespace AppTest
