// Sequences: where Append, Join, Insert, intervals and callbacks place things, when nested tweens read their
// start values, and what a sequence refuses once it plays.
#include <gmock/gmock.h>

#include <string>

#include "tests/engine/tween/TweenFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Builds sequences out of tweens, intervals and callbacks, steps a manual clock in 0.05 s frames
// and checks values, callback order and activity at known times. Two creation paths matter for the
// arithmetic: a sequence made inside a frame is at time zero after that frame's tween pass, while
// one made between frames already advances by the whole step in the next frame. The flash builder
// is shared by the first two tests; the others build their own sequences. Tweens and callbacks
// write to locals of the test through references, so those must outlive the stepping.
class SequenceTest : public NorixTest::TweenFixture {
protected:
    static constexpr float kStep = 0.05f;

    // The indicator flash: pop in with a fade, settle, hold, fade out; activation and deactivation by
    // callback.
    Sequence Flash(Transform& image, Color& colour, bool& visible) {
        // The inner lambdas refer to the caller's colour and not to this helper, so they stay
        // valid after Flash returns. The caller's colour and flag must live as long as the
        // sequence does.
        auto fade = [&colour](float alpha, float duration) {
            return Tweens::Fade([&colour] { return colour; }, [&colour](const Color& c) { colour = c; },
                                alpha, duration);
        };
        Sequence flash = Tweens::CreateSequence();
        // Join starts its tween together with the one appended just before it. The two zero-length
        // tweens reset scale and alpha at time 0, so the growing tweens right after them start
        // from zero whatever the image looked like before.
        flash.AppendCallback([&visible] { visible = true; })
            .Append(Tweens::Scale(image, 0.0f, 0.0f))
            .Join(fade(0.0f, 0.0f))
            .Append(Tweens::Scale(image, 1.25f, 0.4f))
            .Join(fade(1.0f, 0.2f))
            .Append(Tweens::Scale(image, 1.0f, 0.2f))
            .AppendInterval(0.5f)
            .Append(fade(0.0f, 0.25f))
            .AppendCallback([&visible] { visible = false; });
        return flash;
    }
};

TEST_F(SequenceTest, FlashPlaysItsStepsOnTimeAndChainedTweensStartFromEachOthersEnd) {
    Transform& image = MakeTarget("image");
    Color colour{1, 1, 1, 1};
    bool visible = false;
    Sequence flash;
    StepFrameDoing([&] { flash = Flash(image, colour, visible); }, kStep);  // starts in this frame's pass
    // Callbacks and zero-length tweens add nothing, and the joined fades are shorter than their
    // partners: 0.4 + 0.2 + 0.5 + 0.25 = 1.35.
    EXPECT_FLOAT_EQ(flash.Duration(), 1.35f);
    EXPECT_TRUE(visible);
    EXPECT_EQ(image.LocalScale(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(colour.a, 0.0f);

    StepFrames(2, kStep);  // 0.1 s: both grow from zero
    // At 0.1 s the scale is 0.1 / 0.4 = 0.25 through its tween and the fade 0.1 / 0.2 = 0.5
    // through its own, so the two need different ease inputs.
    EXPECT_NEAR(image.LocalScale().x, 1.25f * EvaluateEase(Ease::OutQuad, 0.25f), 1e-4f);
    EXPECT_NEAR(colour.a, EvaluateEase(Ease::OutQuad, 0.5f), 1e-4f);
    StepFrames(2, kStep);  // 0.2 s: the fade is done, the scale goes on
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    StepFrames(4, kStep);  // 0.4 s
    EXPECT_FLOAT_EQ(image.LocalScale().x, 1.25f);
    StepFrames(4, kStep);  // 0.6 s
    EXPECT_FLOAT_EQ(image.LocalScale().x, 1.0f);
    StepFrames(10, kStep);  // 1.1 s: held
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    EXPECT_TRUE(visible);
    // The fade out runs from 1.1 to 1.35 s, so at 1.3 s it is 0.8 done. OutQuad gives 0.96 there,
    // which leaves an alpha of about 0.04.
    StepFrames(4, kStep);  // 1.3 s
    EXPECT_GT(colour.a, 0.0f);
    EXPECT_TRUE(flash.IsActive());
    StepFrames(1, kStep);  // 1.35 s
    EXPECT_FLOAT_EQ(colour.a, 0.0f);
    EXPECT_FALSE(visible);
    EXPECT_FALSE(flash.IsActive());
}

TEST_F(SequenceTest, TwoFlashesOnOneImageRunIndependently) {
    Transform& image = MakeTarget("image");
    Color colour{1, 1, 1, 0};
    bool visible = false;
    Sequence first = Flash(image, colour, visible);
    StepFrames(10, kStep);
    Sequence second = Flash(image, colour, visible);
    // The first flash has now run 30 frames, 1.5 s, and is past its 1.35 s end. The second has run
    // 20 frames, 1.0 s, and needs exactly 7 more.
    StepFrames(20, kStep);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    StepFrames(7, kStep);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(visible);
}

TEST_F(SequenceTest, ParkingSlidesThenTurnsFromWhereTheSlideLeftIt) {
    Transform& tractor = MakeTarget("tractor", Vec3(3, 0.4f, -2));
    tractor.SetRotation(QuatFromEuler(Vec3(0, 20, 0)));
    Sequence parking = Tweens::CreateSequence();
    parking.Append(Tweens::Move(tractor, Vec3(10, 0.4f, 5), 0.25f))
        .Append(Tweens::Rotate(tractor, Vec3(0, 90, 0), 0.1f));
    StepSeconds(0.25f, kStep);
    EXPECT_EQ(tractor.Position(), Vec3(10, 0.4f, 5));
    EXPECT_NEAR(tractor.EulerAngles().y, 20.0f, 0.01f);
    StepFrames(1, kStep);
    // The turn began at 0.25 s from the 20 degrees it found then. Half of its 0.1 s gives 0.75
    // under OutQuad, so the angle is 20 + 70 * 0.75 = 72.5.
    EXPECT_NEAR(tractor.EulerAngles().y, 20.0f + 70.0f * EvaluateEase(Ease::OutQuad, 0.5f), 0.01f);
    StepFrames(1, kStep);
    EXPECT_NEAR(tractor.EulerAngles().y, 90.0f, 0.01f);
    EXPECT_FALSE(parking.IsActive());
}

TEST_F(SequenceTest, PlacementOfAppendJoinInsertIntervalAndCallbacks) {
    struct Mark {
        std::string name;
        float at;
    };
    std::vector<Mark> marks;
    // The name is captured by value because the callback runs long after this call has returned,
    // while marks is shared by reference so that all callbacks write to one list.
    auto markAt = [&](std::string name) {
        return [&marks, name] { marks.push_back({name, (float)Time::TimeSinceStart()}); };
    };
    // A tween that moves nothing visible and just reports when it ends. The getter copies dummy
    // because the local is gone by the time the tween reads its start value.
    auto timer = [&](std::string name, float duration) {
        float dummy = 0.0f;
        return Tweens::To([dummy] { return dummy; }, [](const float&) {}, 1.0f, duration)
            .OnComplete(markAt(name + " ends"));
    };
    Sequence sequence = Tweens::CreateSequence();
    // Append and AppendInterval continue from the end of the sequence so far, so the interval
    // starts at 0.2 and not at the end of "b". Join after Insert takes the inserted tween's start,
    // 0.15, and "e" then reaches past "c" and sets the total length.
    sequence
        .Append(timer("a", 0.2f))            // 0 - 0.2
        .Join(timer("b", 0.1f))              // 0 - 0.1
        .AppendInterval(0.1f)                // 0.2 - 0.3
        .AppendCallback(markAt("callback"))  // 0.3
        .Append(timer("c", 0.2f))            // 0.3 - 0.5
        .Insert(0.15f, timer("d", 0.05f))    // 0.15 - 0.2
        .Join(timer("e", 0.45f))             // 0.15 - 0.6
        .InsertCallback(0.05f, markAt("early"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.6f);
    StepSeconds(0.7f, kStep);
    std::vector<std::string> order;
    // Times are rounded to hundredths, so float error in the summed clock cannot change the text.
    // Here 0.2 s becomes 20.
    for (const Mark& mark : marks)
        order.push_back(mark.name + " " + std::to_string((int)std::lround(mark.at * 100)));
    EXPECT_THAT(order, ElementsAre("early 5", "b ends 10", "a ends 20", "d ends 20", "callback 30",
                                   "c ends 50", "e ends 60"));
}

TEST_F(SequenceTest, RestartLoopsReplayEveryCallbackOncePerLoop) {
    std::vector<std::string> pictures;
    Sequence taps = Tweens::CreateSequence();
    taps.AppendCallback([&] { pictures.push_back("default"); })
        .AppendInterval(0.15f)
        .AppendCallback([&] { pictures.push_back("pressed"); })
        .AppendInterval(0.15f)
        .AppendCallback([&] { pictures.push_back("default"); })
        .AppendInterval(0.25f)
        .SetLoops(-1);
    StepFrames(1, kStep);
    EXPECT_THAT(pictures, ElementsAre("default"));
    StepSeconds(0.55f, kStep);  // one whole cycle later
    EXPECT_THAT(pictures, ElementsAre("default", "pressed", "default", "default"));
    StepSeconds(0.55f * 9, kStep);
    // The clock is now at 0.05 + 10 * 0.55 s. The first frame gave one call, and each cycle since
    // then adds "pressed", the closing "default" and the next loop's opening "default".
    EXPECT_EQ(pictures.size(), 1u + 3u * 10u);
    EXPECT_TRUE(taps.IsActive());
}

TEST_F(SequenceTest, KillWithCompletionOfAnEndlessSequenceFinishesTheCurrentLoop) {
    std::vector<std::string> calls;
    Sequence taps = Tweens::CreateSequence();
    taps.AppendCallback([&] { calls.push_back("default"); })
        .AppendInterval(0.15f)
        .AppendCallback([&] { calls.push_back("pressed"); })
        .AppendInterval(0.15f)
        .AppendCallback([&] { calls.push_back("default"); })
        .AppendInterval(0.25f)
        .SetLoops(-1)
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    StepSeconds(0.75f,
                kStep);  // 0.2 s into the second loop: "default", "pressed", "default", "default", "pressed"
    calls.clear();
    // Completion must stop at the end of the current loop, since a sequence with endless loops has
    // no final end to jump to. The one callback still ahead in this loop, at 0.3 s, runs before
    // the completion and kill callbacks.
    taps.Kill(true);
    EXPECT_THAT(calls, ElementsAre("default", "complete", "kill"));
    EXPECT_FALSE(taps.IsActive());
}

TEST_F(SequenceTest, CallbackMayStartAnotherSequenceWhichStartsInTheSamePass) {
    Transform& tractor = MakeTarget("tractor");
    Sequence drive;
    Sequence scene = Tweens::CreateSequence();
    scene.AppendInterval(0.1f).AppendCallback([&] {
        drive = Tweens::CreateSequence();
        drive.Append(Tweens::Move(tractor, Vec3(0, 0, 1), 0.1f).SetEase(Ease::Linear));
        // Set after the move has been built, so the test can tell a start value read on creation
        // (0) from one read when the tween starts (-1).
        tractor.SetPosition(Vec3(0, 0, -1));
    });
    StepSeconds(0.1f, kStep);
    ASSERT_TRUE(drive.IsActive());
    EXPECT_EQ(tractor.Position(), Vec3(0, 0, -1));  // read at its start in that pass: nothing moved yet
    StepFrames(1, kStep);
    // Half of a linear move from -1 to 1 is 0. Had it started from 0, z would be 0.5 here.
    EXPECT_NEAR(tractor.Position().z, 0.0f, 1e-4f);
}

TEST_F(SequenceTest, SequenceRefusesChangesOnceItPlaysAndTweensThatCannotJoin) {
    Transform& target = MakeTarget();
    Sequence sequence = Tweens::CreateSequence();
    Tween nested = Tweens::Move(target, Vec3(1, 0, 0), 0.1f);
    sequence.Append(nested);
    Sequence other = Tweens::CreateSequence();
    other.Append(nested);  // already nested
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    StepFrames(1);
    // The frame before this has started the sequence, so the call is refused and the duration
    // stays at the 0.1 s of the nested move.
    sequence.AppendInterval(1.0f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.1f);
    Tween old = Tweens::Move(target, Vec3(2, 0, 0), 0.1f);
    StepFrames(1);
    Sequence late = Tweens::CreateSequence();
    late.Append(old);  // already playing on its own
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
    // One warning for each refused call: the second nesting, the late interval and the tween that
    // already plays.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 3u);
}

TEST_F(SequenceTest, EndlessTweenInsideASequencePlaysOneLoop) {
    Transform& target = MakeTarget();
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::Move(target, Vec3(1, 0, 0), 0.1f).SetLoops(-1, LoopType::Yoyo));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.1f);
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Warning, "Sequence: an endless tween inside a sequence plays one loop."));
    // Six default frames of 0.02 s cover the single 0.1 s loop. A second Yoyo loop would have
    // brought x back towards 0.
    StepFrames(6);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(target.Position().x, 1.0f);
}

}  // namespace
