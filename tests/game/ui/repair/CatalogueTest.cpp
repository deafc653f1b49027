// The catalogue's two kinds of upgrade description, and the check at load: what cannot be offered is left out
// with a message naming the file, whatever the file holds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/AssetDatabase.h"
#include "game/ui/repair/UpgradeSlotAmountConfig.h"
#include "game/ui/repair/UpgradeSlotCoefficientConfig.h"
#include "tests/game/ui/repair/RepairFixture.h"

namespace RepairTest {
namespace {

using namespace Tractor::UI::Repair;

// Checks the numbers that the two upgrade descriptions give when built in code, then writes small
// JSON catalogues into the test's data folder, loads them through the asset database and compares
// what is offered with what was logged. The load tests write the upgrade files first and the
// catalogue that names them last, because the catalogue is loaded as soon as its own file is
// written. A faulty upgrade is expected to cost its tab one entry and one warning, while the
// catalogue itself still loads.
TEST(UpgradeSlotConfigTest, AmountRowsGivePerLevelAmountsAndPrices) {
    const UpgradeSlotAmountConfig capacity("CAPACITY", "ui/upgrade_capacity", {{2, 100}, {3, 250}});
    EXPECT_EQ(capacity.GetUpgradesNumbers(), 2);
    // Levels count from 0, and level 0 is the first purchase: the row {2, 100} answers for level
    // 0, the row {3, 250} for level 1.
    EXPECT_EQ(capacity.GetUpgradePrice(0), 100);
    EXPECT_FLOAT_EQ(capacity.GetUpgradeAmount(0), 2.0f);
    EXPECT_EQ(capacity.GetUpgradePrice(1), 250);
    EXPECT_FLOAT_EQ(capacity.GetUpgradeAmount(1), 3.0f);
    EXPECT_EQ(capacity.Problem(), "");
}

TEST(UpgradeSlotConfigTest, ACoefficientIsHandedOverAtEveryLevel) {
    const UpgradeSlotCoefficientConfig speed("SPEED", "ui/upgrade_speed", 1.2f, {50, 80, 130});
    // The number of levels follows from the number of prices, three here; the single coefficient
    // 1.2 has no count of its own.
    EXPECT_EQ(speed.GetUpgradesNumbers(), 3);
    for (int level = 0; level < 3; ++level)
        EXPECT_FLOAT_EQ(speed.GetUpgradeAmount(level), 1.2f);
    EXPECT_EQ(speed.GetUpgradePrice(0), 50);
    EXPECT_EQ(speed.GetUpgradePrice(1), 80);
    EXPECT_EQ(speed.GetUpgradePrice(2), 130);
}

class CatalogueLoadTest : public RepairFixture {
protected:
    void SetUp() override {
        RepairFixture::SetUp();
        // From here on the database resolves paths in the test's own folder, the one Write fills.
        // The base SetUp has to come first, since it registers the types that the JSON refers to
        // by name.
        GetEngine().GetSubsystem<Norix::AssetDatabase>().SetDataRoot(DataDir());
    }

    void Write(const std::string& path, const std::string& text) {
        // An output stream creates a file but no folders, so a path such as "upgrades/unknown
        // key.json" needs its parent made beforehand.
        std::filesystem::create_directories((DataDir() / path).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is
        // complete on disk before a load that follows.
        std::ofstream(DataDir() / path) << text;
    }

    // The catalogue file `path` with the tabs given as JSON text, loaded (the database keeps what it loaded,
    // so each case names its own file).
    const UpgradeDataConfig* LoadCatalogue(const std::string& path, const std::string& tabs) {
        // The tabs are pasted between the brackets as they are, so a caller passing several has to
        // put the commas between them itself.
        Write(path, R"({"type": "Tractor.UI.Repair.UpgradeDataConfig", "fields": {"upgradeTabDatas": [)" +
                        tabs + "]}}");
        return GetEngine().GetSubsystem<Norix::AssetDatabase>().Load<UpgradeDataConfig>(path);
    }

    static std::string Coefficient(const std::string& key, const std::string& amount,
                                   const std::string& prices) {
        // The key gets its quotes here, but the amount and the prices are pasted raw. That lets a
        // case pass null as the amount, or several prices as "50, -80".
        return R"({"type": "Tractor.UI.Repair.UpgradeSlotCoefficientConfig", "fields": {"upgradeName": ")" +
               key + R"(", "icon": "ui/upgrade_ring", "amount": )" + amount + R"(, "prices": [)" + prices +
               "]}}";
    }
};

struct BadUpgrade {
    // Names the case in a failure's trace and forms part of both file names, so it has to be
    // unique in the table and usable in a path.
    const char* what;
    std::string file;
    // The reason alone, without the closing full stop, which the test adds with the rest of the
    // sentence.
    const char* problem;
};

TEST_F(CatalogueLoadTest, AnUpgradeThatCannotBeOfferedIsLeftOutWithTheReason) {
    // An unfinished file: it holds one good row and ends after a comma. A case appends the second
    // row and closes the array and both objects, which is why the expected reasons speak of
    // upgradeDatas[1].
    const std::string rows =
        R"({"type": "Tractor.UI.Repair.UpgradeSlotAmountConfig", "fields": {"upgradeName":
        "CAPACITY", "icon": "ui/upgrade_capacity", "upgradeDatas": [{"amount": 16, "price": 60}, )";
    const BadUpgrade cases[] = {
        {"unknown key", Coefficient("TURBO", "1.2", "50"),
         "upgradeName \"TURBO\" is not one of RING, TOOTH, SIZE, SPIN, SPEED, CAPACITY"},
        {"lower-case key", Coefficient("ring", "1.2", "50"),
         "upgradeName \"ring\" is not one of RING, TOOTH, SIZE, SPIN, SPEED, CAPACITY"},
        {"negative price", Coefficient("RING", "1.2", "50, -80"), "prices[1] is negative (-80)"},
        {"zero coefficient", Coefficient("RING", "0", "50"), "amount is not a positive number (0)"},
        {"not a number", Coefficient("RING", "null", "50"), "amount is not a positive number (nan)"},
        {"negative row price", rows + R"({"amount": 20, "price": -5}]}})",
         "upgradeDatas[1].price is negative (-5)"},
        {"empty capacity", rows + R"({"amount": 0, "price": 300}]}})",
         "upgradeDatas[1].amount is below 1 (0)"},
    };
    for (const BadUpgrade& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Warnings from the previous case would otherwise still be there for the search below to
        // match.
        Logs().Clear();
        const std::string name = std::string("upgrades/") + bad.what + ".json";
        const std::string path = std::string("catalogue ") + bad.what + ".json";
        Write(name, bad.file);
        // A good upgrade stands beside the bad one in the same tab, which shows that the fault
        // costs its own entry and not its neighbour's.
        Write("tooth.json", Coefficient("TOOTH", "1.1", "40, 200"));
        const UpgradeDataConfig* catalogue =
            LoadCatalogue(path, R"({"name": "SAW", "upgradeConfigs": [{"asset": ")" + name +
                                    R"("}, {"asset": "tooth.json"}]})");
        // These checks are ASSERTs because the lines after them dereference the pointer and index
        // the lists. A failure here ends the whole test, so the remaining cases do not run.
        ASSERT_NE(catalogue, nullptr);
        ASSERT_EQ(catalogue->UpgradeTabDatas().size(), 1u);
        const auto& offered = catalogue->UpgradeTabDatas()[0].UpgradeConfigs();
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0]->UpgradeName(), "TOOTH");
        // For the case "negative price" the text ends: upgrade "upgrades/negative price.json" is
        // not offered: prices[1] is negative (-80).
        EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Upgrade catalogue \"" + path +
                                                                  "\", tab \"SAW\": upgrade \"" + name +
                                                                  "\" is not offered: " + bad.problem + "."))
            << ::testing::PrintToString(Logs().Messages(Norix::LogLevel::Warning));
    }
}

TEST_F(CatalogueLoadTest, TabsWithoutUpgradesAreReportedAndACatalogueWithoutAnyIsAnError) {
    Write("tooth.json", Coefficient("TOOTH", "1.1", "40, 200"));
    const UpgradeDataConfig* greyed = LoadCatalogue(
        "greyed.json", R"({"name": "SOON", "upgradeConfigs": []}, {"name": "SAW", "upgradeConfigs": [{"asset":
            "tooth.json"}, null]})");
    ASSERT_NE(greyed, nullptr);
    EXPECT_TRUE(greyed->OffersUpgrades());
    // The tab without upgrades keeps its place in the list, so SAW is still at index 1; its null
    // entry is dropped and leaves one upgrade.
    EXPECT_EQ(greyed->UpgradeTabDatas()[1].UpgradeConfigs().size(), 1u);
    // The whole list is compared, so an extra warning or a different order fails as well.
    EXPECT_EQ(
        Logs().Messages(Norix::LogLevel::Warning),
        (std::vector<std::string>{
            "Upgrade catalogue \"greyed.json\", tab \"SOON\" offers no upgrades; it is shown greyed out.",
            "Upgrade catalogue \"greyed.json\", tab \"SAW\": an upgrade is missing; it is not offered."}));
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);

    Logs().Clear();
    const UpgradeDataConfig* empty = LoadCatalogue("empty.json", "");
    // A catalogue with nothing to offer still comes back as an object; the complaint is in the
    // log, as an error this time and not a warning.
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->OffersUpgrades());
    EXPECT_TRUE(Logs().Contains(
        Norix::LogLevel::Error,
        "Upgrade catalogue \"empty.json\" offers no upgrades; the repair screen shows none."));
}

}  // namespace
}  // namespace RepairTest
