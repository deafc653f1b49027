// Tweens end with what they belong to: a linked object, or the transform they move.
#include <gmock/gmock.h>

#include "tests/engine/tween/TweenFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Checks that tweens stop when the object they depend on is destroyed. A link set with SetLink
// ends the tween or sequence during Destroy itself, while a tween whose target is gone is ended by
// the next pass. In both cases the kill callback runs and completion does not. Inside a sequence,
// a child without its target is passed over and the rest plays on.
class LinkTest : public NorixTest::TweenFixture {};

TEST_F(LinkTest, DestroyingTheLinkedObjectKillsTheTweenWithoutCompleting) {
    SceneObject& box = CreateObject("box");
    Color colour{1, 1, 1, 0};
    // The fade reads and writes the colour through two functions that refer to the local variable.
    // It loops without end, so only the link can stop it here.
    Tween blink = Tweens::Fade([&] { return colour; }, [&](const Color& c) { colour = c; }, 1.0f, 0.5f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetLink(box)
                      .OnComplete([this] { events.push_back("complete"); })
                      .OnKill([this] { events.push_back("kill"); });
    StepFrames(5);
    const float before = colour.a;
    Destroy(&box);
    // Checked before another frame runs: the link takes effect at once.
    EXPECT_FALSE(blink.IsActive());
    StepFrames(5);
    EXPECT_FLOAT_EQ(colour.a, before);
    EXPECT_THAT(events, ElementsAre("kill"));
    EXPECT_EQ(Runner().ActiveCount(), 0u);
}

TEST_F(LinkTest, DestroyedTargetEndsItsTweenOnTheNextPass) {
    Transform& arrow = MakeTarget("arrow");
    Tween bob = Tweens::Move(arrow, Vec3(0, 1, 0), 0.5f).SetLoops(-1, LoopType::Yoyo).OnKill([this] {
        events.push_back("kill");
    });
    StepFrames(3);
    Destroy(&arrow.GetSceneObject());
    // There is no link here, so one more pass is needed for the runner to notice the missing
    // target.
    StepFrames(1);
    EXPECT_FALSE(bob.IsActive());
    EXPECT_THAT(events, ElementsAre("kill"));
}

TEST_F(LinkTest, DestroyingTheLinkOfASequenceKillsItsNestedTweens) {
    SceneObject& tractor = CreateObject("tractor");
    Tween move = Tweens::Move(tractor.GetTransform(), Vec3(0, 0, 5), 1.0f);
    Sequence drive = Tweens::CreateSequence();
    // Only the sequence is linked; the nested move has to end through its parent.
    drive.Append(move).AppendCallback([this] { events.push_back("arrived"); }).SetLink(tractor);
    StepFrames(10);
    Destroy(&tractor);
    // Sixty frames are 1.2 s, longer than the move, so "arrived" would have been recorded had the
    // sequence gone on.
    StepFrames(60);
    EXPECT_FALSE(drive.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(LinkTest, NestedTweenWhoseTargetIsGoneIsSkippedAndTheSequenceGoesOn) {
    Transform& block = MakeTarget("block");
    Transform& other = MakeTarget("other");
    Sequence sequence = Tweens::CreateSequence();
    // Join plays the second move alongside the first, and both targets are set before one is
    // destroyed. Six frames are 0.12 s, enough for the 0.1 s step and the callback after it.
    sequence.Append(Tweens::Move(block, Vec3(1, 0, 0), 0.1f))
        .Join(Tweens::Move(other, Vec3(2, 0, 0), 0.1f))
        .AppendCallback([this] { events.push_back("done"); });
    Destroy(&block.GetSceneObject());
    StepFrames(6);
    EXPECT_EQ(other.Position(), Vec3(2, 0, 0));
    EXPECT_THAT(events, ElementsAre("done"));
}

}  // namespace
