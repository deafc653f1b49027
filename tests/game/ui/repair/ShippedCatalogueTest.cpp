// The shipped catalogue on the shipped tractor: every level of every upgrade bought in turn makes the tractor
// better at what that upgrade is for (the hit rate, the speed or the capacity), and no level goes past what
// the tractor can show, so every disk keeps its teeth whatever is bought after.
#include <gtest/gtest.h>

#include <string>

#include "game/tractor/Disk.h"
#include "game/tractor/DisksContainer.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/ui/repair/RepairTypes.h"
#include "game/ui/repair/UpgradeDataConfig.h"
#include "game/upgrades/TractorUpgradeHandler.h"
#include "tests/game/tractor/TractorFixture.h"

namespace RepairTest {
namespace {

using Tractor::UpgradeModel;
using Tractor::UI::Repair::UpgradeSlotConfig;

// Drives one tractor through the whole real catalogue with nothing reset between purchases, so
// each check also sees what the earlier ones left behind. SetUp registers the model with the
// mediator, builds and initialises the tractor, then makes the handler that carries model changes
// over to it. The test buys through the model and reads the effect back from the tractor's
// configurator and disks.
class ShippedCatalogueTest : public TractorTest::TractorFixture {
protected:
    void SetUp() override {
        TractorFixture::SetUp();
        Tractor::UI::Repair::RegisterRepairTypes();
        MakeLevelWorld();
        // The handler looks the model up in the mediator when it is made, so this must come first
        // or no purchase would reach the tractor.
        General::MC::Instance().Add(model, General::SetMode::None);
        tractor = &MakeTractor();
        tractor->Init(nullptr);
        handler = std::make_unique<Tractor::TractorUpgradeHandler>(*tractor, hub, spawner);
        catalogue = Assets().Load<Tractor::UI::Repair::UpgradeDataConfig>("configs/repair/catalogue.json");
        ASSERT_NE(catalogue, nullptr);
    }

    // What an upgrade of `key` is bought for.
    float Measure(const std::string& key) const {
        const Tractor::TractorConfiguration tuning = tractor->configurator->Data();
        if (key == UpgradeModel::WheelsSpeed)
            return tuning.speed;
        if (key == UpgradeModel::BodyCapacity)
            return static_cast<float>(tuning.bodyCapacity);
        // Any other key is judged by the hit rate, so an upgrade that improves something else
        // needs its own branch above.
        return tuning.hitsPerSecond;
    }

    // Every disk of the crusher, with the teeth it carries.
    std::vector<int> TeethOnDisks() const {
        std::vector<int> teeth;
        for (const auto* capsule :
             {&tractor->crusherData.main, &tractor->crusherData.right, &tractor->crusherData.left}) {
            for (const auto& disk : capsule->disksContainer->containedDisks)
                teeth.push_back(disk->ToothCount());
        }
        return teeth;
    }

    std::shared_ptr<UpgradeModel> model = std::make_shared<UpgradeModel>();
    Tractor::Tractor* tractor = nullptr;
    std::unique_ptr<Tractor::TractorUpgradeHandler> handler;
    const Tractor::UI::Repair::UpgradeDataConfig* catalogue = nullptr;
};

TEST_F(ShippedCatalogueTest, EveryLevelBoughtMakesTheTractorBetterAndEveryDiskKeepsItsTeeth) {
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
    int upgrades = 0;
    for (const auto& tab : catalogue->UpgradeTabDatas()) {
        for (const Norix::Ref<UpgradeSlotConfig>& config : tab.UpgradeConfigs()) {
            ++upgrades;
            const std::string key = config->UpgradeName();
            for (int level = 0; level < config->GetUpgradesNumbers(); ++level) {
                SCOPED_TRACE(key + " level " + std::to_string(level + 1));
                const float before = Measure(key);
                // Catalogue entries count from 0 but the model's levels from 1, so entry 0 is
                // bought as level 1.
                model->SetFromUI(key, static_cast<std::uint32_t>(level) + 1, config->GetUpgradeAmount(level));
                // The margin is relative and strict: from a capacity of 20 the next level must
                // give more than 20.8, so at least 21.
                EXPECT_GT(Measure(key), before * 1.04f) << "each level is worth at least 4 %";
                if (level > 0) {
                    EXPECT_GT(config->GetUpgradePrice(level), config->GetUpgradePrice(level - 1))
                        << "prices rise";
                }
                // The expected count follows the tooth level alone, so disks replaced by a later
                // disk purchase must come with the teeth already bought: a default of 4 and tooth
                // level 3 would mean 7 on each disk.
                const int teeth = tractor->toothUpgradePreferences.defaultToothNumber +
                                  model->GetUpgradeLevelByKey(UpgradeModel::SawTooth);
                for (int onDisk : TeethOnDisks())
                    EXPECT_EQ(onDisk, teeth);
            }
        }
    }
    // Without this count an empty catalogue would pass, since the loops would check nothing.
    EXPECT_EQ(upgrades, 6);
    const auto& main = tractor->crusherData.main;
    const auto& side = tractor->crusherData.right;
    // The right capsule's limit is counted twice to stand for the left one too, which holds only
    // while both sides have the same limit.
    EXPECT_EQ(TeethOnDisks().size(), static_cast<std::size_t>(main.defaultDisks + main.maxAdditionalDisks +
                                                              2 * side.maxAdditionalDisks))
        << "the last disk level fills every capsule, none is bought in vain";
    EXPECT_EQ(model->GetUpgradeLevelByKey(UpgradeModel::SawTooth),
              tractor->toothUpgradePreferences.maxAdditionalToothNumber);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace RepairTest
