// The page's address flags are outside input: decoding, repeats, malformed escapes and numbers out of range.
#include <gmock/gmock.h>

#include "engine/platform/web/WebQuery.h"

using namespace Norix;

namespace {

TEST(WebQueryTest, BareFlagsAndValuesAreFound) {
    const WebQuery query("?headless&autoplay&levels=1&scene=showcase");
    EXPECT_TRUE(query.Has("headless"));
    EXPECT_TRUE(query.Has("autoplay"));
    EXPECT_EQ(query.Value("autoplay"), "");
    EXPECT_EQ(query.Integer("levels", 0, 1000), 1);
    EXPECT_EQ(query.Value("scene"), "showcase");
    EXPECT_FALSE(query.Has("bench"));
    EXPECT_EQ(query.Value("bench"), std::nullopt);
    EXPECT_TRUE(WebQuery("autoplay").Has("autoplay"));
}

struct NumberCase {
    const char* search;
    std::optional<int> levels;
};

class WebQueryNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WebQueryNumberTest, IsAWholeNumberWithinItsRange) {
    EXPECT_EQ(WebQuery(GetParam().search).Integer("levels", 0, 1000), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(Levels, WebQueryNumberTest,
                         ::testing::Values(NumberCase{"levels=15", 15}, NumberCase{"levels=0", 0},
                                           NumberCase{"levels=1000", 1000}, NumberCase{"levels=1001", {}},
                                           NumberCase{"levels=-1", {}}, NumberCase{"levels=3x", {}},
                                           NumberCase{"levels=", {}}, NumberCase{"levels", {}},
                                           NumberCase{"levels=%31%32", 12},
                                           NumberCase{"levels=99999999999999999999", {}},
                                           NumberCase{"levels=1&levels=2", 2}));

TEST(WebQueryTest, EscapesAreDecodedAndMalformedOnesKept) {
    EXPECT_EQ(WebQuery::Decode("a%20b+c"), "a b c");
    EXPECT_EQ(WebQuery::Decode("%e2%9c%93"), "\xe2\x9c\x93");
    EXPECT_EQ(WebQuery::Decode("100%"), "100%");
    EXPECT_EQ(WebQuery::Decode("%zz%4"), "%zz%4");
    EXPECT_EQ(WebQuery("k=a=b&%3D=x").Value("k"), "a=b");
    EXPECT_EQ(WebQuery("k=a=b&%3D=x").Value("="), "x");
}

TEST(WebQueryTest, EmptyPartsAndNamesAreSkipped) {
    const WebQuery query("?&&=orphan&&autoplay&");
    EXPECT_TRUE(query.Has("autoplay"));
    EXPECT_FALSE(query.Has(""));
}

}  // namespace
