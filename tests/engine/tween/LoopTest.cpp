// Loops: restart, yoyo (the blinking box and the bobbing arrow), incremental, endless and counted.
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

using namespace Norix;

namespace {

// Checks how tweens and sequences repeat with the Restart, Yoyo and Incremental loop types. The
// tests step time in frames of 0.05 s and compare the value at chosen moments with hand-worked
// numbers. Endless loops stay active and never complete, while counted ones complete once, on the
// frame that ends their last loop. On the way back a yoyo runs its curve and its sequence
// callbacks in reverse.
class LoopTest : public NorixTest::TweenFixture {
protected:
    static constexpr float kStep = 0.05f;
};

TEST_F(LoopTest, EndlessYoyoFadeGoesThereAndBackForever) {
    Color colour{0.2f, 0.4f, 0.6f, 0.1f};
    int completions = 0;
    Tween blink = Tweens::Fade([&] { return colour; }, [&](const Color& c) { colour = c; }, 0.8f, 0.5f)
                      .SetEase(Ease::InOutQuad)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completions; });
    // A pass takes 0.5 s. InOutQuad is at one half in the middle, so the alpha there is 0.1 + 0.7
    // * 0.5 = 0.45 in both directions.
    const float expected[] = {0.45f, 0.8f, 0.45f, 0.1f, 0.45f, 0.8f};  // every quarter second
    for (float alpha : expected) {
        StepSeconds(0.25f, kStep);
        EXPECT_NEAR(colour.a, alpha, 1e-4f);
    }
    // Another 120 passes, to show that the count of -1 does not run out.
    StepSeconds(60.0f, kStep);
    EXPECT_TRUE(blink.IsActive());
    EXPECT_EQ(completions, 0);
    // A fade changes alpha only; the colour channels keep their values.
    EXPECT_NEAR(colour.r, 0.2f, 1e-6f);
}

TEST_F(LoopTest, BobbingArrowMovesToItsOffsetAndBackWithItsEase) {
    Transform& arrow = MakeTarget("arrow", Vec3(1, 2, 3));
    Tweens::Move(arrow, Vec3(1, 2.5f, 3), 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    StepSeconds(0.4f, kStep);
    EXPECT_NEAR(arrow.Position().y, 2.5f, 1e-4f);
    StepSeconds(0.1f, kStep);
    // At 0.5 s the return pass is a quarter done, so the arrow is at progress 0.75 of the forward
    // curve. The way back mirrors that curve and does not ease afresh from the top.
    EXPECT_NEAR(arrow.Position().y, 2.0f + 0.5f * EvaluateEase(Ease::InOutSine, 0.75f), 1e-4f);
    StepSeconds(0.3f, kStep);
    EXPECT_NEAR(arrow.Position().y, 2.0f, 1e-4f);
}

// One kind of counted loop, with the x expected after the last loop and at a point inside the
// second one.
struct CountedCase {
    const char* name;
    int loops;
    LoopType type;
    float endX;
    float atOnePointTwoFive;  // x at 1.25 loops
};

class CountedLoops : public NorixTest::TweenFixture, public ::testing::WithParamInterface<CountedCase> {};

TEST_P(CountedLoops, EndOnTheirLastLoopAndCompleteOnce) {
    const CountedCase c = GetParam();
    Transform& target = MakeTarget();
    int completions = 0;
    Tween tween = Tweens::Move(target, Vec3(1, 0, 0), 0.2f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completions; });
    // 0.25 s of 0.2 s loops is 1.25 loops, a quarter into the second.
    StepSeconds(0.25f, 0.05f);
    EXPECT_NEAR(target.Position().x, c.atOnePointTwoFive, 1e-4f);
    // Runs up to one frame before the end: for three loops 0.6 - 0.25 - 0.05 = 0.3 s. The tween
    // must still be active there and finish on the single frame that follows.
    StepSeconds(0.2f * static_cast<float>(c.loops) - 0.25f - 0.05f, 0.05f);
    EXPECT_TRUE(tween.IsActive());
    StepFrames(1, 0.05f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(target.Position().x, c.endX, 1e-4f);
    EXPECT_EQ(completions, 1);
}

// A quarter into the second loop, Restart is at 0.25 again, Yoyo is on its way back at 0.75, and
// Incremental has gone on to 1.25. Yoyo ends at the start after an even count and at the target
// after an odd one.
INSTANTIATE_TEST_SUITE_P(Kinds, CountedLoops,
                         ::testing::Values(CountedCase{"Restart", 3, LoopType::Restart, 1.0f, 0.25f},
                                           CountedCase{"YoyoEven", 2, LoopType::Yoyo, 0.0f, 0.75f},
                                           CountedCase{"YoyoOdd", 3, LoopType::Yoyo, 1.0f, 0.75f},
                                           CountedCase{"Incremental", 2, LoopType::Incremental, 2.0f, 1.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopTest, ZeroLoopsPlayOnce) {
    Transform& target = MakeTarget();
    // A count of zero is taken as one pass, so the move still runs to its end instead of being
    // skipped.
    Tween tween = Tweens::Move(target, Vec3(1, 0, 0), 0.1f).SetLoops(0, LoopType::Yoyo);
    StepSeconds(0.1f, kStep);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(target.Position().x, 1.0f);
}

TEST_F(LoopTest, YoyoSequencePlaysItsCallbacksBackwardsOnTheReturn) {
    std::vector<std::string> calls;
    Transform& target = MakeTarget();
    Sequence sequence = Tweens::CreateSequence();
    // One pass lasts 0.4 s: x moves in the first half, y in the second. The second loop plays this
    // backwards, so y returns before x.
    sequence.AppendCallback([&] { calls.push_back("start"); })
        .Append(Tweens::Move(target, Vec3(1, 0, 0), 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { calls.push_back("middle"); })
        .Append(Tweens::Move(target, Vec3(1, 1, 0), 0.2f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // 0.5 s is 0.1 s into the return: y is half way back and x has not begun.
    StepSeconds(0.5f, kStep);
    EXPECT_NEAR(target.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(target.Position().y, 0.5f, 1e-4f);
    StepSeconds(0.2f, kStep);
    EXPECT_NEAR(target.Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(target.Position().y, 0.0f, 1e-4f);
    StepSeconds(0.1f, kStep);
    EXPECT_EQ(target.Position(), Vec3(0, 0, 0));
    // Callbacks run again on the return, in reverse order, so "middle" comes twice in a row and
    // "start" is also last.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "middle", "start"}));
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
