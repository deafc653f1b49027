// The page's address flags are outside input: decoding, repeats, malformed escapes and empty parts.
#include <gmock/gmock.h>

#include "engine/platform/web/WebQuery.h"

using namespace Norix;

namespace {

struct QueryCase {
    const char* search;
    std::vector<std::string> arguments;
};

class WebQueryArgumentsTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(WebQueryArgumentsTest, AreTheFlagsAsOptionsInTheirOrder) {
    EXPECT_EQ(WebQuery::Arguments(GetParam().search), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, WebQueryArgumentsTest,
    ::testing::Values(QueryCase{"?headless&autoplay&levels=1&scene=showcase",
                                {"--headless", "--autoplay", "--levels", "1", "--scene", "showcase"}},
                      QueryCase{"autoplay", {"--autoplay"}}, QueryCase{"", {}}, QueryCase{"?", {}},
                      // Repeats stay, in order: options that may be given more than once get every value.
                      QueryCase{"pause-at=10&pause-at=20", {"--pause-at", "10", "--pause-at", "20"}},
                      // An empty value is the option alone, for the command line to refuse as missing.
                      QueryCase{"levels=", {"--levels"}}, QueryCase{"levels", {"--levels"}},
                      QueryCase{"levels=%31%32", {"--levels", "12"}},
                      QueryCase{"data-dir=/saves/a%20b", {"--data-dir", "/saves/a b"}},
                      QueryCase{"k=a=b&%3D=x", {"--k", "a=b", "--=", "x"}},
                      QueryCase{"?&&=orphan&&autoplay&", {"--autoplay"}}));

TEST(WebQueryTest, EscapesAreDecodedAndMalformedOnesKept) {
    EXPECT_EQ(WebQuery::Decode("a%20b+c"), "a b c");
    EXPECT_EQ(WebQuery::Decode("%e2%9c%93"), "\xe2\x9c\x93");
    EXPECT_EQ(WebQuery::Decode("100%"), "100%");
    EXPECT_EQ(WebQuery::Decode("%zz%4"), "%zz%4");
}

}  // namespace
