// State-entry hooks: told once per entry, with the animator, the state and the layer; one instance per
// animator; the default state entered on the first update after enabling.
#include <gmock/gmock.h>

#include "tests/engine/anim/AnimatorFixture.h"

using namespace Norix;
using AnimTestHooks::EntryRecorder;
using ::testing::ElementsAre;

namespace {

// Watches when and with what state-entry hooks are called, through the shared EntryRecorder log
// and through hooks added in code. The Vehicle controller places a recorder on every state, so
// Entered lists each state entry in order. Entry happens during an update: tests set parameters
// first and then step frames. Re-activation, several animators on one controller, a hook that
// destroys its own animator and unusable hook names are covered too.
class StateHookTest : public NorixTest::AnimatorFixture {};

TEST_F(StateHookTest, DefaultStateIsEnteredOnTheFirstUpdateAfterEnabling) {
    Animator& animator = MakeAnimator(Vehicle());
    EXPECT_EQ(StateOf(animator), "");
    EXPECT_TRUE(Entered().empty());
    StepFrames(1);
    EXPECT_THAT(Entered(), ElementsAre("Idle"));
    // A reference into the shared log; it holds as long as no further entry is added, so no frames
    // are stepped while it is in use.
    const EntryRecorder::Entry& entry = EntryRecorder::Log()[0];
    EXPECT_EQ(entry.animator, &animator);
    EXPECT_EQ(entry.stateHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(entry.layer, 0);
}

TEST_F(StateHookTest, EachEntryTellsTheHookOnceAndStayingTellsNothing) {
    Animator& animator = MakeAnimator(Vehicle());
    animator.SetBool("WheelsNow", true);
    StepFrames(5);
    // Each round adds WheelsMove and Idle to the first Idle, giving five entries over 25 frames;
    // the frames spent staying in a state add none.
    for (int round = 0; round < 2; ++round) {
        animator.SetBool("IsMove", true);
        StepFrames(5);
        animator.SetBool("IsMove", false);
        StepFrames(5);
    }
    EXPECT_THAT(Entered(), ElementsAre("Idle", "WheelsMove", "Idle", "WheelsMove", "Idle"));
}

TEST_F(StateHookTest, EveryAnimatorHasItsOwnHookInstances) {
    // Both animators share one controller, which holds only the hook's type name, so the instances
    // must be made per animator.
    AnimatorController& controller = Vehicle();
    Animator& first = MakeAnimator(controller, "first");
    Animator& second = MakeAnimator(controller, "second");
    StepFrames(1);
    // ASSERT, because the indexing below needs both entries to exist.
    ASSERT_EQ(EntryRecorder::Log().size(), 2u);
    EXPECT_EQ(EntryRecorder::Log()[0].animator, &first);
    EXPECT_EQ(EntryRecorder::Log()[1].animator, &second);
    EXPECT_NE(EntryRecorder::Log()[0].hook, EntryRecorder::Log()[1].hook);
}

TEST_F(StateHookTest, ReactivationEntersTheDefaultStateAgain) {
    Animator& animator = MakeAnimator(Vehicle());
    animator.SetBool("WheelsNow", true);
    animator.SetBool("IsMove", true);
    // Frame one enters Idle, frame two takes the transition, frame three stays.
    StepFrames(3);
    EXPECT_EQ(StateOf(animator), "WheelsMove");
    animator.GetSceneObject().SetActive(false);
    StepFrames(2);
    animator.GetSceneObject().SetActive(true);
    EXPECT_EQ(StateOf(animator), "");
    // A single frame, because IsMove and WheelsNow are still set and the next one would already
    // leave Idle again.
    StepFrames(1);
    EXPECT_THAT(Entered(), ElementsAre("Idle", "WheelsMove", "Idle"));
    EXPECT_TRUE(animator.GetBool("IsMove"));  // parameters keep their values
}

// Sets a parameter from its hook, and can destroy the animator it is told about.
class Reacting final : public StateMachineBehaviour {
public:
    bool destroy = false;
    int entries = 0;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        ++entries;
        // The parameter is set before the destruction below, while the animator is certain to
        // exist.
        animator.SetBool("IsMove", true);
        if (destroy)
            Destroy(&animator.GetSceneObject());
    }
};

// Counts its entries into a counter outside the animator.
class Counting final : public StateMachineBehaviour {
public:
    explicit Counting(int& calls) : calls_(calls) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++calls_; }

private:
    // Lives in the test, so the count can still be read after the animator and its hooks are gone.
    int& calls_;
};

TEST_F(StateHookTest, HooksAddedInCodeMaySetParametersAndDestroyTheAnimator) {
    Animator& animator = MakeAnimator(Vehicle());
    animator.SetBool("TrackNow", true);
    auto hook = std::make_unique<Reacting>();
    // Taken before ownership moves to the animator; usable while that animator keeps the hook.
    Reacting* reacting = hook.get();
    ASSERT_TRUE(animator.AddStateBehaviour("Idle", std::move(hook)));
    StepFrames(1);
    // The hook has set IsMove during entry, but the transition to TrackMove waits for the next
    // frame.
    EXPECT_EQ(reacting->entries, 1);
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "TrackMove");

    Animator& doomed = MakeAnimator(Vehicle(), "doomed");
    // A Ref tests false once its object is destroyed, where a plain pointer would dangle.
    const Ref<Animator> doomedRef(&doomed);
    auto destroyer = std::make_unique<Reacting>();
    destroyer->destroy = true;
    int laterHookCalls = 0;
    // Order matters: hooks are told in the order they were added, so the counter must come after
    // the destroyer to prove that the rest are skipped.
    doomed.AddStateBehaviour("Idle", std::move(destroyer));
    doomed.AddStateBehaviour("Idle", std::make_unique<Counting>(laterHookCalls));
    StepFrames(1);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(laterHookCalls, 0);  // hooks after the one that destroyed the animator are not told
    StepFrames(2);
    // An unknown state makes the call return false and warn.
    EXPECT_FALSE(animator.AddStateBehaviour("Parked", std::make_unique<Reacting>()));
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Animator: no state 'Parked' to place a hook on."));
}

// An unknown hook type costs the hook, not the state: Idle is still entered.
TEST_F(StateHookTest, HookTypeThatIsNotRegisteredIsLeftOutWithAWarning) {
    auto controller = std::make_unique<AnimatorController>();
    AnimatorState state;
    state.name = "Idle";
    state.behaviours = {"Tractor.Missing"};
    controller->states = {state};
    Animator& animator = MakeAnimator(Controller(std::move(controller)));
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Warning,
        "Animator: state 'Idle' names 'Tractor.Missing', which is no registered state hook."));
}

}  // namespace
