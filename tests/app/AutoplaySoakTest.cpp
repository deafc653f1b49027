// The soak: the bot plays the whole game for many levels in one run, from an empty data folder, and must
// complete every one of them with no error logged: 2,000 levels in an optimised build, 100 under the
// sanitizers (which run the game many times slower).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

#ifdef TRACTOR_SOAK_LEVELS
constexpr int kSoakLevels = TRACTOR_SOAK_LEVELS;
#else
constexpr int kSoakLevels = 2000;
#endif

using AutoplaySoakTest = AppFixture;

TEST_F(AutoplaySoakTest, TheBotCompletesEveryLevelOfALongRun) {
    Tractor::HeadlessOptions options;
    options.autoplay = true;
    options.levels = kSoakLevels;
    options.dataDir = DataDir().string();
    options.printLevels = false;
    Tractor::HeadlessRunner runner(options);

    EXPECT_EQ(runner.Run(), 0);
    EXPECT_FALSE(runner.Stuck()) << "stuck at level " << runner.Reports().size() + 1;
    EXPECT_EQ(runner.Errors(), std::vector<std::string>{});
    ASSERT_EQ(static_cast<int>(runner.Reports().size()), kSoakLevels);
    EXPECT_EQ(runner.Reports().back().level, kSoakLevels);
    std::printf("soak: %d levels completed in %lld frames\n", kSoakLevels,
                static_cast<long long>(runner.Frames()));
}

}  // namespace
}  // namespace AppTest
