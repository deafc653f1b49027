// The timed search: one attempt per frame on summed frame time, callbacks, timeouts and faults.
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "tests/framework/registry/RegistryFixture.h"

using namespace RegistryTest;
using General::SetMode;
using Norix::LogLevel;

namespace {

// Runs the asynchronous lookup, which makes its first attempt inside the call and further ones as
// StepFrames advances the engine. The outcome arrives in two ways: the callback receives the
// service, and the returned task ends with true, false or a fault. Tests therefore control the
// order of three things, namely starting the search, registering the service and stepping frames,
// and count log lines to see how many attempts were made.
class TimedSearchTest : public RegistryFixture {
protected:
    using HubCallback = std::function<void(std::shared_ptr<LevelHub>)>;

    // Without an asker each attempt logs an info line, which the attempt-counting test relies on.
    Norix::Task<bool> SearchForHub(float searchTime, HubCallback callback, const Asker* asker = nullptr) {
        return Registry().GetSingleComponentsAcync<Asker, LevelHub>(asker, std::move(callback), searchTime);
    }
};

TEST_F(TimedSearchTest, ANonPositiveSearchTimeFailsAtOnceWithAWarningAndNoCallback) {
    // The service is present, so only the search time can explain the missing callback.
    Registry().Add(std::make_shared<LevelHub>(), SetMode::Force);
    for (float searchTime : {0.0f, -1.0f}) {
        bool called = false;
        Norix::Task<bool> task = SearchForHub(searchTime, [&](std::shared_ptr<LevelHub>) { called = true; });
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_FALSE(task.Result());
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(Logs().Count(LogLevel::Warning, "Search time is zero or less than zero."), 2u);
}

TEST_F(TimedSearchTest, ARegisteredServiceReachesTheCallbackBeforeTheCallReturns) {
    auto hub = std::make_shared<LevelHub>(4);
    Registry().Add(hub, SetMode::Force);
    std::shared_ptr<LevelHub> received;
    Norix::Task<bool> task = SearchForHub(5.0f, [&](std::shared_ptr<LevelHub> found) { received = found; });
    // No frame has been stepped: a hit on the first attempt calls back synchronously and leaves
    // the task already completed.
    EXPECT_EQ(received, hub);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result());
}

TEST_F(TimedSearchTest, AServiceRegisteredLaterIsFoundAtTheNextFramesAttempt) {
    // One frame first puts the search's start in frame 1. Three more lead to frame 4, the hub is
    // added, and the attempt of frame 5 finds it.
    StepFrames(1);
    // No frame has this number, so it stands for "not called yet".
    std::int64_t receivedInFrame = -1;
    Norix::Task<bool> task =
        SearchForHub(5.0f, [&](std::shared_ptr<LevelHub>) { receivedInFrame = Norix::Time::FrameCount(); });
    StepFrames(3);
    EXPECT_EQ(receivedInFrame, -1);
    Registry().Add(std::make_shared<LevelHub>(), SetMode::Force);  // between frames 4 and 5
    StepFrames(1);
    EXPECT_EQ(receivedInFrame, 5);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result());
}

TEST_F(TimedSearchTest, AMissingServiceIsTriedOncePerFrameUntilTheSummedFrameTimeExceedsTheSearchTime) {
    // Frames of 0.25 s sum exactly: the attempts see 0, 0.25, ..., 1.25 s; at 1.25 s the time is over.
    // Each attempt without an asker logs one info line, which counts the attempts.
    Norix::Task<bool> task =
        SearchForHub(1.0f, [](std::shared_ptr<LevelHub>) { FAIL() << "nothing to find"; });
    EXPECT_EQ(Logs().Count(LogLevel::Log, "AppealType is null."), 1u);
    // The call made one attempt and these five frames add one each, which gives six.
    StepFrames(5, 0.25f);
    EXPECT_EQ(Logs().Count(LogLevel::Log, "AppealType is null."), 6u);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);

    // The sixth frame makes no further attempt, so the count stays at six; it only ends the task
    // with false and the timeout warning.
    StepFrames(1, 0.25f);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(Logs().Count(LogLevel::Log, "AppealType is null."), 6u);
    EXPECT_THAT(Logs().Messages(LogLevel::Warning),
                ::testing::ElementsAre("Search term timed out for (RegistryTest.LevelHub)."));
}

TEST_F(TimedSearchTest, TheSearchTimeIsScaledFrameTime) {
    Norix::Time::SetTimeScale(0.5f);
    Norix::Task<bool> task = SearchForHub(1.0f, nullptr);
    StepFrames(5, 0.25f);  // 0.625 s of scaled time
    EXPECT_FALSE(task.IsCompleted());
    // Each frame adds 0.125 s of scaled time. The sum first exceeds 1.0 s at the ninth frame, with
    // 1.125 s, and the tenth ends the task.
    StepFrames(5, 0.25f);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TimedSearchTest, AnExceptionFromTheCallbackFaultsTheTaskAndNeverReachesTheCaller) {
    Registry().Add(std::make_shared<LevelHub>(), SetMode::Force);
    auto throwing = [](std::shared_ptr<LevelHub>) { throw std::runtime_error("listener failed"); };
    Norix::Task<bool> immediate;
    // The hub is registered, so the callback throws during the call itself; the exception has to
    // end up in the task.
    EXPECT_NO_THROW(immediate = SearchForHub(5.0f, throwing));
    EXPECT_TRUE(immediate.IsFaulted());

    // Emptying the registry makes the next search miss at first, so its callback throws from
    // within a later frame.
    General::MC::ResetInstance();
    Norix::Task<bool> later;
    EXPECT_NO_THROW(later = SearchForHub(5.0f, throwing));
    Registry().Add(std::make_shared<LevelHub>(), SetMode::Force);
    // The frame loop must not see the exception either.
    EXPECT_NO_THROW(StepFrames(1));
    EXPECT_TRUE(later.IsFaulted());
}

TEST_F(TimedSearchTest, AnEngineServiceIsHandedOutAsAWeakHandle) {
    auto& sequencer = CreateComponent<SequencingService>();
    Registry().Add(&sequencer, SetMode::None);
    Norix::Ref<SequencingService> received;
    // The asker here is the test object, which is no component; only its type and address are
    // passed.
    Registry().GetSingleComponentsAcync<TimedSearchTest, SequencingService>(
        this, [&](Norix::Ref<SequencingService> found) { received = found; }, 1.0f);
    ASSERT_EQ(received.Get(), &sequencer);
    Norix::Destroy(&sequencer.GetSceneObject());
    EXPECT_FALSE(received);
}

TEST_F(TimedSearchTest, ASearchWhoseAskingComponentIsDestroyedEndsWithoutCallingBack) {
    auto& asker = CreateComponent<Asker>("Screens");
    bool called = false;
    Norix::Task<bool> task = SearchForHub(
        5.0f, [&](std::shared_ptr<LevelHub>) { called = true; }, &asker);
    StepFrames(1);
    // Destroyed before the hub is added, so the next attempt would have found the hub if the
    // search were still running.
    Norix::Destroy(&asker.GetSceneObject());
    Registry().Add(std::make_shared<LevelHub>(), SetMode::Force);
    StepFrames(2);
    // Losing the asker is an ordinary end with the result false, not a fault.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(task.Result());
    EXPECT_FALSE(called);
}

TEST_F(TimedSearchTest, ASearchKeepsSearchingTheRegistryItStartedOnWhenThatRegistryIsDropped) {
    // A null callback is allowed; only the task's result and the log matter here.
    Norix::Task<bool> task = SearchForHub(0.1f, nullptr);
    General::MC::ResetInstance();
    Registry().Add(std::make_shared<LevelHub>(), SetMode::Force);  // into the new registry
    StepFrames(10);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // The search ends by timeout although the current registry holds a hub, because it never
    // switches to the new one.
    EXPECT_FALSE(task.Result());
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Search term timed out for (RegistryTest.LevelHub)."));
}

}  // namespace
