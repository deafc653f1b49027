// The windowless run's options are taken out of the command line and the rest is left for the window options.
#include <gtest/gtest.h>

#include "app/HeadlessOptions.h"

namespace AppTest {
namespace {

// Extract edits the vector in place: it takes out each option it knows together with its value and
// keeps the others in their order. --headless and --frames must still be there for the window
// options to read.
TEST(HeadlessOptions, TakesItsOwnOptionsAndLeavesTheRest) {
    std::vector<std::string> arguments{"--headless", "--autoplay", "--levels",   "3",
                                       "--frames",   "90",         "--data-dir", "/tmp/saves"};
    Tractor::HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(Tractor::HeadlessOptions::Extract(arguments, options, error)) << error;
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.levels, 3);
    EXPECT_EQ(options.dataDir, "/tmp/saves");
    EXPECT_EQ(arguments, (std::vector<std::string>{"--headless", "--frames", "90"}));
}

struct BadCase {
    std::vector<std::string> arguments;
    const char* error;
};

class HeadlessOptionsErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(HeadlessOptionsErrors, NameTheFaultyOption) {
    // A copy, because Extract changes the vector it is given and GetParam returns a const
    // reference.
    std::vector<std::string> arguments = GetParam().arguments;
    Tractor::HeadlessOptions options;
    std::string error;
    EXPECT_FALSE(Tractor::HeadlessOptions::Extract(arguments, options, error));
    EXPECT_EQ(error, GetParam().error);
}

// "2x" shows that the whole word must be a number, not just its first digits, and "0" tests the
// lower bound. A --data-dir without a value and one with an empty value get different messages.
INSTANTIATE_TEST_SUITE_P(
    HeadlessOptions, HeadlessOptionsErrors,
    ::testing::Values(
        BadCase{{"--levels"}, "--levels needs a value"},
        BadCase{{"--levels", "0"}, "--levels wants a whole number of levels above 0, not \"0\""},
        BadCase{{"--levels", "2x"}, "--levels wants a whole number of levels above 0, not \"2x\""},
        BadCase{{"--data-dir"}, "--data-dir needs a value"},
        BadCase{{"--data-dir", ""}, "--data-dir needs a folder"}));

}  // namespace
}  // namespace AppTest
