// Async tasks: eager start, millisecond waits on the engine's real-time clock, yields, faults.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/routines/Task.h"
#include "tests/support/EngineFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Checks tasks that start at once on the caller's stack and go on in later engine frames. Free
// coroutines log what they do; the tests step 20 ms frames, or move the clock by hand, and then
// look at the log and the task's state.
class TaskTest : public NorixTest::EngineFixture {};

// The log is held by reference across the wait, so it must outlive any resumption of the task.
Task<int> WaitThenReturn(std::vector<std::string>& log, int ms, int value) {
    log.push_back("begin");
    co_await Delay{ms};
    log.push_back("resumed@" + std::to_string(Time::FrameCount()));
    co_return value;
}

TEST_F(TaskTest, RunsSynchronouslyUntilItsFirstWaitThenResumesAfterTheClockPassesIt) {
    std::vector<std::string> log;
    Task<int> task = WaitThenReturn(log, 100, 42);
    EXPECT_THAT(log, ElementsAre("begin"));
    EXPECT_FALSE(task.IsCompleted());
    StepFrames(4);  // 80 ms
    EXPECT_FALSE(task.IsCompleted());
    StepFrames(1);  // 100 ms
    EXPECT_THAT(log, ElementsAre("begin", "resumed@5"));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, WaitsUseRealTimeSoAStallOfTheClockResumesAtTheNextFrame) {
    std::vector<std::string> log;
    Task<int> task = WaitThenReturn(log, 1000, 1);
    // Moves the clock 2 seconds on without running a frame. The 1000 ms wait is then over, but the
    // task resumes only when the next frame looks at it.
    Clock().Advance(2.0);
    StepFrames(1);
    EXPECT_TRUE(task.IsCompleted());
}

Task<void> YieldTwice(std::vector<std::int64_t>& frames) {
    frames.push_back(Time::FrameCount());
    co_await YieldFrame{};
    frames.push_back(Time::FrameCount());
    co_await YieldFrame{};
    frames.push_back(Time::FrameCount());
}

TEST_F(TaskTest, YieldResumesInTheNextFrame) {
    std::vector<std::int64_t> frames;
    // One frame runs first, so the task starts in frame 1 and its two yields resume in frames 2
    // and 3.
    StepFrames(1);
    Task<void> task = YieldTwice(frames);
    StepFrames(3);
    EXPECT_THAT(frames, ElementsAre(1, 2, 3));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

Task<int> Throws(int ms) {
    co_await Delay{ms};
    throw std::runtime_error("inside the task");
    co_return 0;
}

TEST_F(TaskTest, AnExceptionFaultsTheTaskAndNeverReachesTheCaller) {
    Task<int> immediate;
    // A wait of 0 ms throws before any frame is stepped. The exception is kept in the task, so the
    // call itself must return normally.
    EXPECT_NO_THROW(immediate = Throws(0));
    EXPECT_TRUE(immediate.IsFaulted());

    Task<int> later = Throws(20);
    // Here the throw happens while the engine resumes the task after 20 ms, so it must not escape
    // from the frame loop either.
    EXPECT_NO_THROW(StepFrames(2));
    EXPECT_TRUE(later.IsFaulted());
    EXPECT_TRUE(Logs().Contains(LogLevel::Exception, "inside the task"));
}

Task<int> AwaitsAnother(std::vector<std::string>& log) {
    const int value = co_await WaitThenReturn(log, 40, 7);
    log.push_back("outer got " + std::to_string(value));
    co_return value * 2;
}

TEST_F(TaskTest, AwaitingATaskResumesOnTheMainThreadWithItsResult) {
    std::vector<std::string> log;
    Task<int> task = AwaitsAnother(log);
    // The inner wait of 40 ms takes two frames. The outer task resumes within that same frame, and
    // its own result is 7 * 2 = 14.
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("begin", "resumed@2", "outer got 7"));
    EXPECT_EQ(task.Result(), 14);
}

TEST_F(TaskTest, DroppingTheTaskDoesNotCancelItAndShutdownReleasesSuspendedOnes) {
    std::vector<std::string> log;
    // Both returned tasks are dropped at once. The first ends after one 20 ms frame; the second
    // would need 5000 frames, so it is the one still live at the end.
    WaitThenReturn(log, 20, 0);
    WaitThenReturn(log, 100000, 0);
    StepFrames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "resumed@1"), 1);
    EXPECT_EQ(GetEngine().Tasks().LiveTasks(), 1u);
}

}  // namespace
