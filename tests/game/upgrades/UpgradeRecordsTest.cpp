// The saved form of the upgrade records: keys in field order, levels and capacity as integers, the rest as
// floating-point numbers; levels outside the unsigned 32-bit range are refused.
#include <gmock/gmock.h>

#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "game/upgrades/UpgradeModel.h"

namespace Tractor {
namespace {

// Pins the saved form of the records by comparing whole strings, so field order, spacing and
// number format all count: a whole float is written as 1.0, a level as 0. The field names are the
// keys of the saved data, so renaming a field changes the format. The tests after it cover the way
// back, where FromJson fills a record or refuses the text and names the field at fault.
TEST(UpgradeRecordsTest, ANewModelsRecordHasTheExactJsonForm) {
    EXPECT_EQ(Norix::ToJson(UpgradeModel().GetForGame()),
              R"({"levels":{"crusherDisksNumberLevel":0,"vehiclesLevel":0,"toothNumberLevel":0,)"
              R"("toothSizeLevel":0,"bodyCapacityLevel":0,"disckRotationSpeedLevel":0},)"
              R"("amounts":{"crusherDisksNumberAmount":1.0,"vehiclesAmount":1.0,"toothNumberAmount":1.0,)"
              R"("toothSizeAmount":1.0,"bodyCapacityAmount":1.0,"disckRotationSpeedAmount":1.0},)"
              R"("bodyCapacity":1,"totalHitsMultiplier":1.0,"speedMultiplier":1.0,)"
              R"("disksRotationSpeedMultiplier":0.0,"toothSizeMultiplier":1.0})");
}

// Six different values show that the constructor's arguments follow the field order, and that
// whole numbers passed in are still written with a decimal point.
TEST(UpgradeRecordsTest, TheAmountConstructorStoresWholeAmountsAsFloats) {
    const UpgradesAmountData amounts(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(Norix::ToJson(amounts),
              R"({"crusherDisksNumberAmount":1.0,"vehiclesAmount":2.0,"toothNumberAmount":3.0,)"
              R"("toothSizeAmount":4.0,"bodyCapacityAmount":5.0,"disckRotationSpeedAmount":6.0})");
}

// 4294967295 is the largest unsigned 32-bit value and 2147483648 the first that no longer fits a
// signed one. A reader or writer going through a signed 32-bit type would damage both.
TEST(UpgradeRecordsTest, LevelsRoundTripOverTheWholeUnsignedRange) {
    UpgradesLevelData levels(0, 1, 4294967295u, 7, 2147483648u, 3);
    UpgradesLevelData back;
    ASSERT_TRUE(Norix::FromJson(Norix::ToJson(levels), back));
    EXPECT_EQ(back.toothNumberLevel, 4294967295u);
    EXPECT_EQ(back.bodyCapacityLevel, 2147483648u);
    EXPECT_EQ(back.disckRotationSpeedLevel, 3u);
}

class BadLevelTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadLevelTest, IsRefusedWithTheFieldNamedAndTheRecordUnchanged) {
    UpgradesLevelData levels(1, 1, 1, 1, 1, 1);
    std::string error;
    EXPECT_FALSE(Norix::FromJson(GetParam(), levels, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("vehiclesLevel"));
    EXPECT_EQ(levels.vehiclesLevel, 1u);
}

INSTANTIATE_TEST_SUITE_P(Values, BadLevelTest,
                         ::testing::Values(R"({"vehiclesLevel":-1})", R"({"vehiclesLevel":4294967296})",
                                           R"({"vehiclesLevel":1.5})", R"({"vehiclesLevel":"2"})"));

}  // namespace
}  // namespace Tractor
