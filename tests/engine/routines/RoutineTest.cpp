// Timed routines: the first step inside the start call, waits, stopping, and stopping with the host.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Checks when coroutine routines run, wait and end, by letting a component write each step to a
// log. A test starts one of the host's routines, steps engine frames through the fixture and
// compares the log; control comes back to the test at a co_await and the engine resumes the
// routine in a later frame. Frames last 0.02 seconds of real time, and the timed routines log the
// frame number so that the moment of resuming can be checked.
class Host : public Component {
public:
    std::vector<std::string> log;

    Routine Frames() {
        log.push_back("step0");
        co_await NextFrame{};
        log.push_back("step1");
        co_await NextFrame{};
        log.push_back("step2");
    }
    Routine Seconds(float seconds) {
        log.push_back("wait");
        co_await WaitSeconds{seconds};
        log.push_back("done@" + std::to_string(Time::FrameCount()));
    }
    Routine RealSeconds(float seconds) {
        co_await WaitRealSeconds{seconds};
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine StopSelf() {
        log.push_back("before");
        // Called from inside the running routine, which still goes on to its next co_await. It is
        // never resumed from there, so "after" must not appear.
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("after");
    }
    Routine Outer() {
        log.push_back("outer");
        // StartRoutine runs the inner routine's first step before this one suspends, so "wait" is
        // logged directly after "outer".
        co_await StartRoutine(Seconds(0.1f));
        log.push_back("outer done");
    }
};

class RoutineTest : public NorixTest::EngineFixture {
protected:
    Host& MakeHost() { return *CreateObject("host").AddComponent<Host>(); }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallAndLaterStepsOncePerFrame) {
    Host& host = MakeHost();
    host.StartRoutine(host.Frames());
    EXPECT_THAT(host.log, ElementsAre("step0"));
    StepFrames(1);
    EXPECT_THAT(host.log, ElementsAre("step0", "step1"));
    // Only the first of these frames has a step left to run. The others show that a finished
    // routine is not resumed, and the count that it is no longer kept.
    StepFrames(5);
    EXPECT_THAT(host.log, ElementsAre("step0", "step1", "step2"));
    EXPECT_EQ(GetEngine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScaleAndRealWaitDoesNot) {
    Host& host = MakeHost();
    Time::SetTimeScale(0.5f);
    host.StartRoutine(host.Seconds(0.1f));   // 0.1 scaled s = 10 frames of 0.02 real s at half speed
    host.StartRoutine(host.RealSeconds(0.1f));  // 5 frames
    StepFrames(20);
    // The real wait started second but ends first: 0.1 / 0.02 is 5 frames, while at half speed
    // each frame counts for 0.01.
    EXPECT_THAT(host.log, ElementsAre("wait", "real@5", "done@10"));
}

TEST_F(RoutineTest, StopOneStopAllAndAStoppedRoutineNeverResumes) {
    Host& host = MakeHost();
    RoutineHandle a = host.StartRoutine(host.Forever());
    host.StartRoutine(host.Forever());
    StepFrames(1);
    host.StopRoutine(a);
    EXPECT_FALSE(GetEngine().Routines().IsRunning(a));
    StepFrames(1);
    // Two ticks from the starts, two in the first frame, and one in the second frame from the
    // routine that was not stopped.
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "tick"), 5);
    host.StopAllRoutines();
    StepFrames(3);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "tick"), 5);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    Host& host = MakeHost();
    host.StartRoutine(host.StopSelf());
    StepFrames(3);
    EXPECT_THAT(host.log, ElementsAre("before"));
}

TEST_F(RoutineTest, RoutinesStopWithTheirHostsObjectButNotWhenOnlyDisabled) {
    Host& host = MakeHost();
    host.StartRoutine(host.Forever());
    host.SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(host.log.size(), 2u);  // still ticking while the component is disabled
    host.GetSceneObject().SetActive(false);
    StepFrames(2);
    // Deactivating the whole object ends the routine, so the two ticks stay two.
    EXPECT_EQ(host.log.size(), 2u);

    host.GetSceneObject().SetActive(true);
    host.SetEnabled(true);
    // A new routine is started so that Destroy has one to stop. The count is checked at once,
    // before another frame runs.
    host.StartRoutine(host.Forever());
    Destroy(&host.GetSceneObject());
    EXPECT_EQ(GetEngine().Routines().Count(), 0u);
    StepFrames(2);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    Host& host = MakeHost();
    host.StartRoutine(host.Outer());
    StepFrames(10);
    EXPECT_THAT(host.log, ElementsAre("outer", "wait", "done@5", "outer done"));
}

TEST_F(RoutineTest, StartingOnAnInactiveHostDoesNothingAfterDestroy) {
    Host& host = MakeHost();
    Destroy(&host);
    // The handle tests as false, and the empty log shows that not even the first step ran.
    EXPECT_FALSE(host.StartRoutine(host.Frames()));
    EXPECT_TRUE(host.log.empty());
}

}  // namespace
