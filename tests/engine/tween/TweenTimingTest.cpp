// When single tweens start, how they move and when they end, measured on the manual clock.
#include <gmock/gmock.h>

#include <functional>

#include "engine/routines/Routine.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Runs single tweens on the manual clock and checks the frame they start in, their value on the
// way and the frame they end in. Targets are made first, then the tween, then whole frames are
// stepped; the default frame is 0.02 s, so 0.3 s takes 15 frames. A tween made between frames
// moves in the next frame, while one made inside a frame reads its start value in that frame and
// moves from the next. A parameterised suite then runs the transform tweens on a child of a moved
// and turned parent, so that world and local space give different results.
class TweenTimingTest : public NorixTest::TweenFixture {};

TEST_F(TweenTimingTest, EndsExactlyAfterItsDurationOfWholeFrames) {
    Transform& target = MakeTarget();
    int completions = 0;
    Tween tween = Tweens::Move(target, Vec3(3, 0, 0), 0.3f).OnComplete([&] { ++completions; });
    // 14 frames are 0.28 s, just short of the end. The 15th must land on 0.3 s in spite of float
    // rounding in the summed steps, or the tween would run one frame too long.
    StepFrames(14);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_LT(target.Position().x, 3.0f);
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(target.Position().x, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    StepFrames(5);
    EXPECT_EQ(completions, 1);
    // A finished tween must also leave the runner, not just report itself inactive.
    EXPECT_EQ(Runner().ActiveCount(), 0u);
}

TEST_F(TweenTimingTest, DefaultEaseIsOutQuad) {
    Transform& target = MakeTarget();
    Tweens::Move(target, Vec3(0, 0, 8), 1.0f);
    // Halfway in time, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
    StepSeconds(0.5f);
    EXPECT_NEAR(target.Position().z, 8.0f * 0.75f, 1e-4f);
}

// Starts a tween and a routine waiting the same time from inside a frame, and records when each ends.
class StartsBoth : public Component {
public:
    // Both must be set before the first frame is stepped, because Start hands onTweenEnd to the
    // tween in that frame.
    std::function<void()> onTweenEnd, onRoutineEnd;
    void Start() override {
        // Moves the object before the tween is made, so the checked start of (5, 0, 0) shows that
        // the tween read the position in the frame it was created.
        GetTransform().SetPosition(Vec3(5, 0, 0));
        Tweens::Move(GetTransform(), Vec3(5, 4, 0), 0.3f).OnComplete(onTweenEnd);
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await WaitSeconds{0.3f};
        onRoutineEnd();
    }
};

TEST_F(TweenTimingTest, MadeDuringAFrameReadsItsStartThenAndEndsWithARoutineOfTheSameWait) {
    auto* starter = CreateObject("starter").AddComponent<StartsBoth>();
    std::int64_t tweenFrame = 0, routineFrame = 0;
    starter->onTweenEnd = [&] { tweenFrame = Time::FrameCount(); };
    starter->onRoutineEnd = [&] { routineFrame = Time::FrameCount(); };
    StepFrames(1);
    EXPECT_EQ(starter->GetTransform().Position(), Vec3(5, 0, 0));
    StepFrames(20);
    // Start runs in frame 1, which counts as time zero for both waits. 15 more frames of 0.02 s
    // make 0.3 s, hence frame 16.
    EXPECT_EQ(tweenFrame, 16);
    EXPECT_EQ(routineFrame, 16);
    EXPECT_EQ(starter->GetTransform().Position(), Vec3(5, 4, 0));
}

TEST_F(TweenTimingTest, DelayWaitsAndTheStartValueIsReadWhenItIsOver) {
    Transform& target = MakeTarget();
    Tween tween = Tweens::Move(target, Vec3(10, 0, 0), 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
    StepFrames(4);
    EXPECT_EQ(target.Position(), Vec3(0, 0, 0));
    // Changed at 0.08 s, while the delay still runs. At 0.2 s the linear move is half done, so it
    // stands at 6 + (10 - 6) * 0.5 = 8; a start read on creation would give 5.
    target.SetPosition(Vec3(6, 0, 0));
    StepFrames(6);
    EXPECT_NEAR(target.Position().x, 8.0f, 1e-4f);
    StepFrames(5);
    EXPECT_FLOAT_EQ(target.Position().x, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, ZeroDurationWritesTheEndInTheFrameItIsMade) {
    Transform& target = MakeTarget();
    StepFrames(1);
    bool completed = false;
    Tweens::Scale(target, 0.0f, 0.0f).OnComplete([&] { completed = true; });
    StepFrames(1);
    EXPECT_EQ(target.LocalScale(), Vec3(0.0f));
    EXPECT_TRUE(completed);
}

TEST_F(TweenTimingTest, UpdateCallbacksRunOncePerPassWhileItMoves) {
    Transform& target = MakeTarget();
    int updates = 0;
    Tweens::Move(target, Vec3(1, 0, 0), 0.1f).SetDelay(0.04f).OnUpdate([&] { ++updates; });
    StepFrames(1);
    EXPECT_EQ(updates, 0);
    // Updates fall at 0.04, 0.06, 0.08, 0.10, 0.12 and 0.14 s. The frames after that must add
    // none.
    StepFrames(10);
    EXPECT_EQ(updates, 6);  // the start (delay just over), then five moves; none after the end
}

TEST_F(TweenTimingTest, TimeScaleSlowsTweens) {
    Transform& target = MakeTarget();
    Tweens::Move(target, Vec3(1, 0, 0), 0.2f);
    // At half speed each 0.02 s frame advances the tween by 0.01 s, so the 0.2 s move needs 20
    // frames and not 10.
    Time::SetTimeScale(0.5f);
    StepFrames(10);
    EXPECT_LT(target.Position().x, 1.0f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(target.Position().x, 1.0f);
}

// Each kind of tween, made on a fresh target, checked at its end.
struct KindCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold just
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    std::function<Tween(Transform&)> make;
    std::function<void(const Transform&)> check;
};

class TweenKinds : public NorixTest::TweenFixture, public ::testing::WithParamInterface<KindCase> {};

// The parent's quarter turn about Y maps local Z to world X and local X to world -Z. The child's
// local (1, 2, 3) is therefore world (13, 2, -1), which is where the untouched axes in the MoveX,
// MoveY and MoveZ cases come from.
TEST_P(TweenKinds, ReachTheirEndValue) {
    Transform& parent = MakeTarget("parent", Vec3(10, 0, 0));
    parent.SetRotation(QuatFromEuler(Vec3(0, 90, 0)));
    Transform& target = CreateObject("child", &parent).GetTransform();
    target.SetLocalPosition(Vec3(1, 2, 3));
    Tween tween = GetParam().make(target);
    // 0.6 s, a little more than the 0.5 s each case takes.
    StepFrames(30);
    EXPECT_FALSE(tween.IsActive());
    GetParam().check(target);
}

// Compares with a tolerance, since world positions pass through the parent's rotation and pick up
// rounding.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Compares the angle between the two and not their components, because a quaternion and its
// negation stand for the same rotation.
void ExpectSameRotation(const Quat& actual, const Quat& expected) {
    EXPECT_LT(Angle(actual, expected), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, TweenKinds,
    ::testing::Values(
        KindCase{"Move", [](Transform& t) { return Tweens::Move(t, Vec3(4, 5, 6), 0.5f); },
                 [](const Transform& t) { ExpectNear(t.Position(), Vec3(4, 5, 6)); }},
        KindCase{"LocalMove", [](Transform& t) { return Tweens::LocalMove(t, Vec3(0, 0, 2), 0.5f); },
                 [](const Transform& t) {
                     ExpectNear(t.LocalPosition(), Vec3(0, 0, 2));
                     // The world position is checked as well, to show that the move ran in parent
                     // space: local Z of 2 becomes world X of 10 + 2.
                     ExpectNear(t.Position(), Vec3(12, 0, 0));
                 }},
        KindCase{"MoveY", [](Transform& t) { return Tweens::MoveY(t, -100.0f, 0.5f); },
                 [](const Transform& t) { ExpectNear(t.Position(), Vec3(13, -100, -1)); }},
        KindCase{"MoveX", [](Transform& t) { return Tweens::MoveX(t, 1.0f, 0.5f); },
                 [](const Transform& t) { ExpectNear(t.Position(), Vec3(1, 2, -1)); }},
        KindCase{"MoveZ", [](Transform& t) { return Tweens::MoveZ(t, 7.0f, 0.5f); },
                 [](const Transform& t) { ExpectNear(t.Position(), Vec3(13, 2, 7)); }},
        KindCase{"Scale", [](Transform& t) { return Tweens::Scale(t, Vec3(1, 2, 3), 0.5f); },
                 [](const Transform& t) { ExpectNear(t.LocalScale(), Vec3(1, 2, 3)); }},
        KindCase{"UniformScale", [](Transform& t) { return Tweens::Scale(t, 1.25f, 0.5f); },
                 [](const Transform& t) { ExpectNear(t.LocalScale(), Vec3(1.25f)); }},
        KindCase{"RotateEuler", [](Transform& t) { return Tweens::Rotate(t, Vec3(0, 30, 0), 0.5f); },
                 [](const Transform& t) { ExpectSameRotation(t.Rotation(), QuatFromEuler(Vec3(0, 30, 0))); }},
        KindCase{
            "LocalRotateEuler", [](Transform& t) { return Tweens::LocalRotate(t, Vec3(45, 0, 0), 0.5f); },
            [](const Transform& t) { ExpectSameRotation(t.LocalRotation(), QuatFromEuler(Vec3(45, 0, 0))); }},
        KindCase{"RotateToRotation",
                 [](Transform& t) { return Tweens::Rotate(t, LookRotation(Vec3(1, 0, 1)), 0.5f); },
                 [](const Transform& t) { ExpectSameRotation(t.Rotation(), LookRotation(Vec3(1, 0, 1))); }},
        KindCase{"Jump", [](Transform& t) { return Tweens::Jump(t, Vec3(2, 0.16f, 4), 3.0f, 1, 0.5f); },
                 [](const Transform& t) { ExpectNear(t.Position(), Vec3(2, 0.16f, 4)); }},
        KindCase{"LocalJump", [](Transform& t) { return Tweens::LocalJump(t, Vec3(0, 1, 0), 2.0f, 2, 0.5f); },
                 [](const Transform& t) { ExpectNear(t.LocalPosition(), Vec3(0, 1, 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTimingTest, ValueTweensGoThroughTheirGetterAndSetter) {
    float value = 2.0f;
    Vec3 vector(0.0f);
    Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 4.0f, 0.2f).SetEase(Ease::Linear);
    // This one keeps the default ease, so its value is checked just at the end, while the linear
    // float above is also checked halfway.
    Tweens::To([&] { return vector; }, [&](const Vec3& v) { vector = v; }, Vec3(1, 2, 3), 0.2f);
    StepFrames(5);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    StepFrames(5);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(vector, Vec3(1, 2, 3));
}

TEST_F(TweenTimingTest, FadeChangesOnlyTheAlphaAndKeepsColourChangesMadeMeanwhile) {
    Color colour{1.0f, 0.5f, 0.25f, 0.0f};
    Tweens::Fade([&] { return colour; }, [&](const Color& c) { colour = c; }, 1.0f, 0.2f)
        .SetEase(Ease::Linear);
    StepFrames(5);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    // The setter replaces the whole colour, so the fade has to read the current colour again
    // before each write. If it reused the colour from its start, green would fall back to 0.5.
    colour.g = 0.9f;
    StepFrames(5);
    EXPECT_EQ(colour, (Color{1.0f, 0.9f, 0.25f, 1.0f}));
}

}  // namespace
