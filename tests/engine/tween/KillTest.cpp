// Killing: where the tween stands, which callbacks run, in which order, and kills from inside callbacks.
#include <gmock/gmock.h>

#include "tests/engine/tween/TweenFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Checks what Kill does to a tween or sequence, from outside and from within callbacks. Callbacks
// append words to the `events` list, so the tests can compare which ran and in what order. A plain
// kill leaves the target where it stands and runs only the kill callbacks, while Kill(true) first
// moves it to the end and completes it. Later tests cover kills during a pass, handles that are
// empty or finished, and tweens nested in a sequence.
class KillTest : public NorixTest::TweenFixture {
protected:
    // A linear move from the origin to x = 1 that records its callbacks, so x equals the progress.
    // A default frame is 0.02 s, so the default duration takes ten frames.
    Tween Recorded(Transform& target, float duration = 0.2f) {
        return Tweens::Move(target, Vec3(1, 0, 0), duration)
            .SetEase(Ease::Linear)
            .OnUpdate([this] { events.push_back("update"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }
};

TEST_F(KillTest, KillStopsWhereItStandsWithoutCompleting) {
    Transform& target = MakeTarget();
    Tween tween = Recorded(target);
    StepFrames(5);
    // Drops the updates of the first five frames, so the list holds only what the kill itself
    // causes.
    events.clear();
    tween.Kill();
    EXPECT_THAT(events, ElementsAre("kill"));
    EXPECT_FALSE(tween.IsActive());
    // Twenty frames are twice the whole duration; a tween still running would reach x = 1 and
    // record more events.
    StepFrames(20);
    // Five frames of 0.02 s are half of 0.2 s, so x stays at 0.5.
    EXPECT_NEAR(target.Position().x, 0.5f, 1e-4f);
    EXPECT_THAT(events, ElementsAre("kill"));
}

TEST_F(KillTest, KillWithCompletionJumpsToTheEndThenCompletesThenKills) {
    Transform& target = MakeTarget();
    Tween tween = Recorded(target);
    StepFrames(5);
    events.clear();
    tween.Kill(true);
    EXPECT_THAT(events, ElementsAre("update", "complete", "kill"));
    EXPECT_FLOAT_EQ(target.Position().x, 1.0f);
    // The handle is inactive by now, so a second kill must not run the callbacks again.
    tween.Kill(true);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(KillTest, KillWithCompletionBeforeTheTweenStartedReadsItsStartAndEnds) {
    Transform& target = MakeTarget("t", Vec3(5, 0, 0));
    Tween tween = Recorded(target).SetDelay(1.0f);
    // No frame has run and the delay of one second is still ahead. Completing does not wait for
    // it: the target goes straight from x = 5 to the end value.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(target.Position().x, 1.0f);
    EXPECT_THAT(events, ElementsAre("update", "complete", "kill"));
}

TEST_F(KillTest, CompletionCallbacksAddUpAndAReplacedMovementKeepsTheFlagSet) {
    // A trunk's movement flag: each new jump kills the previous one where it stands; only the jump that
    // completes clears the flag.
    Transform& trunk = MakeTarget("trunk");
    bool moving = false;
    Tween movement;
    auto replace = [&](Tween next) {
        // The old tween has to be killed before the handle is overwritten, as `movement` is what
        // this test uses to reach it. On the first call the handle is empty and the kill does
        // nothing.
        movement.Kill();
        movement = next;
        moving = true;
        // Added next to any completion callback the caller has already set, not in place of it.
        movement.OnComplete([&moving] { moving = false; });
    };
    replace(
        Tweens::Jump(trunk, Vec3(4, 0, 0), 3.0f, 1, 0.5f).OnComplete([this] { events.push_back("first"); }));
    // Ten frames are 0.2 s of a 0.5 s jump, so the first jump is cut off in mid-air and "first"
    // must never be recorded.
    StepFrames(10);
    const Vec3 stoppedAt = trunk.Position();
    replace(Tweens::Jump(trunk, Vec3(0, 0, 4), 2.0f, 1, 0.3f));
    StepFrames(1);
    EXPECT_TRUE(moving);
    EXPECT_TRUE(events.empty());
    EXPECT_NE(trunk.Position(), stoppedAt);
    // With the frame above this makes 15 frames, or 0.3 s, exactly the length of the second jump.
    StepFrames(14);
    EXPECT_FALSE(moving);
    EXPECT_EQ(trunk.Position(), Vec3(0, 0, 4));
}

// One way for a tween to kill itself: `complete` is passed to Kill, the rest is where the target
// ends up and the expected order of events.
struct SelfKillCase {
    const char* name;
    bool complete;
    float expectedX;
    std::vector<std::string> expectedEvents;
};

class SelfKill : public NorixTest::TweenFixture, public ::testing::WithParamInterface<SelfKillCase> {};

TEST_P(SelfKill, FromItsOwnUpdateCallbackIsSafe) {
    Transform& target = MakeTarget();
    Tween tween;
    int updates = 0;
    // The handle is declared first and assigned here because the callback captures it by
    // reference; the callback first runs in StepFrames, when the handle is already set.
    tween = Tweens::Move(target, Vec3(1, 0, 0), 0.2f)
                .SetEase(Ease::Linear)
                .OnUpdate([&] {
                    // Testing for equality makes the kill happen once, even if another update
                    // follows.
                    if (++updates == 2) {
                        tween.Kill(GetParam().complete);
                        // The handle must read as inactive as soon as Kill returns, while its own
                        // update callback is still running.
                        events.push_back(tween.IsActive() ? "still active" : "inactive");
                    }
                })
                .OnComplete([this] { events.push_back("complete"); })
                .OnKill([this] { events.push_back("kill"); });
    StepFrames(15);
    EXPECT_NEAR(target.Position().x, GetParam().expectedX, 1e-4f);
    EXPECT_EQ(events, GetParam().expectedEvents);
    EXPECT_EQ(Runner().ActiveCount(), 0u);
}

// The second update comes at 0.04 s of 0.2 s, hence x = 0.2 for the plain kill. The orders differ:
// a plain kill runs the kill callback before Kill returns, whereas a completing one leaves
// "complete" and "kill" until the update callback has returned.
INSTANTIATE_TEST_SUITE_P(Modes, SelfKill,
                         ::testing::Values(SelfKillCase{"WhereItStands", false, 0.2f, {"kill", "inactive"}},
                                           SelfKillCase{
                                               "Completing", true, 1.0f, {"inactive", "complete", "kill"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillTest, KillFromItsOwnCompletionCallbackRunsKillCallbacksOnce) {
    Transform& target = MakeTarget();
    Tween tween;
    // At 0.04 s the tween completes on its second frame, and this callback joins the recording
    // one. Asking for completion during completion must not start it over, so both words appear
    // once.
    tween = Recorded(target, 0.04f).OnComplete([&] { tween.Kill(true); });
    StepFrames(5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "kill"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 1);
}

TEST_F(KillTest, SequenceCallbackKillingItsSequenceStopsTheRestOfThePass) {
    Transform& target = MakeTarget();
    Sequence sequence = Tweens::CreateSequence();
    // The move has no duration, so the whole sequence would fit in a single pass. The kill in the
    // first callback must stop that pass at once, leaving the target unmoved and "late"
    // unrecorded.
    sequence.AppendCallback([&] { sequence.Kill(); })
        .Append(Tweens::Move(target, Vec3(1, 0, 0), 0.0f))
        .AppendCallback([this] { events.push_back("late"); });
    StepFrames(2);
    EXPECT_EQ(target.Position(), Vec3(0, 0, 0));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(KillTest, CallbackOfOneTweenMayKillAnotherBeforeItMovesInThatPass) {
    Transform& a = MakeTarget("a");
    Transform& b = MakeTarget("b");
    Tween victim;
    // Creation order matters: this tween runs before the victim in a pass and completes on the
    // fifth frame (5 * 0.02 = 0.1 s). The victim is killed before its fifth move and stays at 4 *
    // 0.02 = 0.08.
    Tweens::Move(a, Vec3(1, 0, 0), 0.1f).OnComplete([&] { victim.Kill(); });
    victim = Tweens::Move(b, Vec3(1, 0, 0), 1.0f).SetEase(Ease::Linear);
    StepFrames(5);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_NEAR(b.Position().x, 0.08f, 1e-4f);  // four moves; the fifth pass found it killed
}

TEST_F(KillTest, EmptyAndStaleHandlesAreSafeAndInactive) {
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FLOAT_EQ(empty.Duration(), 0.0f);
    // Setters on an empty handle do nothing but still return something to chain on, so callers
    // need no check first.
    empty.SetEase(Ease::Linear).SetLoops(3).SetDelay(1.0f).OnComplete([] {}).Kill(true);
    Sequence emptySequence;
    emptySequence.Append(empty).AppendCallback([] {}).Kill();

    Transform& target = MakeTarget();
    Tween done = Tweens::Move(target, Vec3(1, 0, 0), 0.02f);
    StepFrames(3);
    EXPECT_FALSE(done.IsActive());
    // The tween lasted a single frame and is over, so a callback added now is dropped and the kill
    // cannot run it.
    done.OnComplete([this] { events.push_back("never"); }).Kill(true);
    StepFrames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Logs().Messages(LogLevel::Warning).empty());
}

TEST_F(KillTest, NestedTweenIsKilledWithItsSequenceOnly) {
    Transform& target = MakeTarget();
    Tween nested = Tweens::Move(target, Vec3(1, 0, 0), 0.2f);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(nested);
    // A nested tween belongs to its sequence: killing it directly only logs a warning and leaves
    // it active, and the kill of the sequence below is what ends it.
    nested.Kill();
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Warning, "Tween: a tween inside a sequence is killed with its sequence."));
    EXPECT_TRUE(nested.IsActive());
    sequence.Kill();
    EXPECT_FALSE(nested.IsActive());
}

}  // namespace
