// The pointers on the manual clock: the indicator's angle and its hide rule, the arrow's bobbing and its end,
// the tapping hand's pictures and the joystick hand's lesson.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/tutorial/ControllingAnimationConfig.h"
#include "game/tutorial/HandHandler.h"
#include "game/tutorial/JoystickHandler.h"
#include "game/tutorial/MakeFromTemplate.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialArrowConfig.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace TutorialTest {
namespace {

// Stage, player, camera and one movable target for the indicator tests. The 10 given to MakeStage
// is the distance the hide tests work with: at 10 units or less the indicator is expected to be
// off.
class IndicatorTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        MakeStage(10.0f);
        target = &CreateObject("Target").GetTransform();
    }
    // Whether the made indicator shows after a frame with the target at `at`.
    bool ShownWithTargetAt(const Norix::Vec3& at) {
        // The target moves first and a frame follows, because showing and hiding is settled during
        // the frame and not when the target moves.
        target->SetPosition(at);
        StepFrames(1);
        return indicator->indicator->GetSceneObject().ActiveSelf();
    }

    Norix::Transform* target = nullptr;
};

// One direction to the target and the turn expected for it. `target` is an offset from the player,
// not a world position, and `angle` is the z turn in degrees, positive to the left: a target 20 to
// the right gives -90, one 20 to the left gives 90.
struct AngleCase {
    float cameraYaw;  // degrees about the world's up axis
    Norix::Vec3 target;
    float angle;
};

class IndicatorAngleTest : public IndicatorTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(IndicatorAngleTest, TurnsTowardsTheTargetOnTheGround) {
    // The pitch of 50 degrees must not affect the result; the yaw is the part that counts. The
    // player stands off the origin so that an angle taken from the target's world position would
    // come out wrong.
    camera->SetEulerAngles(Norix::Vec3(50.0f, GetParam().cameraYaw, 0.0f));
    player->SetPosition(Norix::Vec3(3.0f, 0.0f, -2.0f));
    target->SetPosition(player->Position() + GetParam().target);
    indicator->Init(target);
    StepFrames(1);

    EXPECT_NEAR(indicator->CalculateIndicatorRotation().z, GetParam().angle, 1e-3f);
    // Leaves out the case straight overhead, whose ground distance is 0. The others lie 20 or
    // about 21.2 units away on the ground, so the indicator is up and its real rotation can be
    // compared too.
    if (glm::length(Norix::Vec2(GetParam().target.x, GetParam().target.z)) > 10.0f) {
        const Norix::Quat expected = Norix::QuatFromEuler(Norix::Vec3(0.0f, 0.0f, GetParam().angle));
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(indicator->indicator->Rotation(), expected)), 1.0f, 1e-5f);
    }
}

// The expected angle is the camera's yaw minus the target's bearing, measured from +z towards +x.
// With yaw 90, a target along +x has bearing 90 and gives 0, while one along +z has bearing 0 and
// gives 90. Height is ignored, so {15, 40, 15} gives the same -45 as {15, 0, 15}, and a target
// straight above gives 0.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, IndicatorAngleTest,
    ::testing::Values(AngleCase{0.0f, {0, 0, 20}, 0.0f}, AngleCase{0.0f, {20, 0, 0}, -90.0f},
                      AngleCase{0.0f, {-20, 0, 0}, 90.0f}, AngleCase{0.0f, {0, 0, -20}, 180.0f},
                      AngleCase{0.0f, {15, 0, 15}, -45.0f}, AngleCase{0.0f, {15, 40, 15}, -45.0f},
                      AngleCase{0.0f, {0, 30, 0}, 0.0f}, AngleCase{90.0f, {20, 0, 0}, 0.0f},
                      AngleCase{90.0f, {0, 0, 20}, 90.0f}, AngleCase{-90.0f, {0, 0, 20}, -90.0f}));

TEST_F(IndicatorTest, ShowsJustBeyondTheDistanceAndHidesAtIt) {
    indicator->Init(target);
    // Height counts for the distance, unlike for the angle. 6 up and 8.01 ahead make about 10.008,
    // just over the limit, although the ground distance is under 10.
    EXPECT_TRUE(ShownWithTargetAt({0.0f, 6.0f, 8.01f}));
    EXPECT_FALSE(ShownWithTargetAt({0.0f, 6.0f, 8.0f}));  // 10 units in 3D
    EXPECT_FALSE(ShownWithTargetAt({1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(ShownWithTargetAt({-30.0f, 0.0f, 0.0f}));
}

TEST_F(IndicatorTest, IsMadeOnceAtThePlayersScreenPointAndReusedByTheNextPart) {
    player->SetPosition(Norix::Vec3(0.0f, 0.0f, 20.0f));
    indicator->Init(target);
    // Kept to compare with the pointer after the second Init: the same object must come back, and
    // the canvas must still have a single child.
    Norix::Transform* made = indicator->indicator.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->Position().x, 540.0f, 0.5f);
    EXPECT_NEAR(made->Position().y, 960.0f, 0.5f);

    indicator->Stop();
    StepFrames(1);
    EXPECT_FALSE(made->GetSceneObject().ActiveSelf());
    Norix::Transform& second = CreateObject("Second target").GetTransform();
    // Level with the player in z and 40 units to the left, so the reused indicator must show and
    // turn to 90. An angle left over from the first target would not pass.
    second.SetPosition(Norix::Vec3(-40.0f, 0.0f, 20.0f));
    indicator->Init(&second);
    StepFrames(1);

    EXPECT_EQ(indicator->indicator.Get(), made);
    EXPECT_EQ(canvas->ChildCount(), 1u);
    EXPECT_TRUE(made->GetSceneObject().ActiveSelf());
    EXPECT_NEAR(indicator->indicatorRotation.z, 90.0f, 1e-3f);
}

TEST_F(IndicatorTest, StaysHiddenAfterStopWhateverTheDistance) {
    indicator->Init(target);
    indicator->Stop();
    // 50 units is far beyond the limit, so it is Stop that keeps the indicator hidden here, not
    // the distance.
    EXPECT_FALSE(ShownWithTargetAt({0.0f, 0.0f, 50.0f}));
}

class ArrowTest : public TutorialFixture {
protected:
    // Puts an arrow over a new target through the config, as a child of a separate part object.
    // `offset` is filled in here, so tests may read it after this call but not before.
    Tractor::Tutorial::TutorialArrow& Place(const Norix::Vec3& at) {
        const auto* config =
            Assets().Load<Tractor::Tutorial::TutorialArrowConfig>("configs/tutorial/arrow_config.json");
        Norix::Transform& target = CreateObject("Tree").GetTransform();
        target.SetPosition(at);
        Norix::Transform& part = CreateObject("Part").GetTransform();
        Tractor::Tutorial::TutorialArrow* arrow = config->PlaceArrow(part, target);
        EXPECT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->GetTransform().Parent(), &part);
        offset = config->Offset();
        return *arrow;
    }
    Norix::Vec3 offset{0.0f};
};

TEST_F(ArrowTest, BobsOverItsTargetThereAndBackWithoutEnd) {
    Tractor::Tutorial::TutorialArrow& arrow = Place({4.0f, 0.0f, 12.0f});
    const Norix::Vec3 start = Norix::Vec3(4.0f, 0.0f, 12.0f) + offset;
    EXPECT_EQ(arrow.GetTransform().Position(), start);
    EXPECT_EQ(arrow.GetTransform().Rotation(), Norix::Quat(1.0f, 0.0f, 0.0f, 0.0f));

    // Twenty frames of this length make one leg of the movement. After 20 the arrow is at the far
    // end, after 40 it is back at the start, and after 50 it is halfway along the next leg, which
    // shows that the movement repeats.
    const float step = arrow.hesitationDuration / 20.0f;
    StepFrames(20, step);
    EXPECT_NEAR(glm::distance(arrow.GetTransform().Position(), start + arrow.hesitationOffset), 0.0f, 1e-4f);
    StepFrames(20, step);
    EXPECT_NEAR(glm::distance(arrow.GetTransform().Position(), start), 0.0f, 1e-4f);
    StepFrames(10, step);
    const float y = arrow.GetTransform().Position().y;
    // Halfway through a leg the height is checked to lie between the two ends and no more, so the
    // test does not depend on the shape of the easing.
    EXPECT_GT(y, start.y);
    EXPECT_LT(y, start.y + arrow.hesitationOffset.y);
    EXPECT_TRUE(arrow.currentTweener.IsActive());
}

TEST_F(ArrowTest, AnArrowDestroyedWithoutStoppingEndsItsBobbing) {
    Tractor::Tutorial::TutorialArrow& arrow = Place({0.0f, 0.0f, 0.0f});
    StepFrames(2);
    // A copy of the handle, because the arrow that owns the original is released during the frame
    // stepped below.
    const Norix::Tween tween = arrow.currentTweener;
    Norix::Destroy(&arrow.GetSceneObject());
    StepFrames(1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(ArrowTest, RemovingStopsTheBobbingAndTakesTheArrowDown) {
    Tractor::Tutorial::TutorialArrow& arrow = Place({0.0f, 0.0f, 0.0f});
    const Norix::Tween tween = arrow.currentTweener;
    arrow.Remove();
    // Checked without stepping a frame: Remove itself has to end the tween, instead of leaving
    // that to the arrow's destruction.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(arrow.GetSceneObject().IsDestroyed());
}

// When something changed, and what it changed to, on the manual clock.
struct Change {
    // In seconds from the moment the caller passes as `since`, read after the frame in which the
    // change was seen. It can therefore be late by up to one frame.
    double time;
    std::string what;
};

// Fixture for the two hand animations. It makes just a canvas, without the stage, and steps in
// frames of 5 ms so that the moments of change can be measured closely.
class HandsTest : public TutorialFixture {
protected:
    static constexpr float kFine = 0.005f;

    void SetUp() override {
        TutorialFixture::SetUp();
        canvas = &MakeCanvas();
    }
    template <class T>
    T& Make(const char* path) {
        // Builds the object from its data under the canvas and returns the asked-for component.
        T* made = Tractor::Tutorial::MakeFromTemplate<T>(*Assets().LoadTemplate(path), canvas);
        EXPECT_NE(made, nullptr);
        return *made;
    }
    // Steps `seconds` in fine frames, noting each frame in which the image's sprite changed, by the time
    // since `since`.
    std::vector<Change> SpriteChanges(const Norix::Image& image, double since, float seconds) {
        std::vector<Change> changes;
        // The sprite at the start is the baseline and is not recorded as a change.
        std::string last = image.Sprite();
        // Rounded, since 1.2 divided by 0.005 may come out slightly under 240 in floating point,
        // and cutting it off would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFine)); ++i) {
            StepFrames(1, kFine);
            if (image.Sprite() != last) {
                last = image.Sprite();
                changes.push_back({Norix::Time::TimeSinceStart() - since, last});
            }
        }
        return changes;
    }
};

TEST_F(HandsTest, TheTappingHandPressesForAFifthOfAHalfSecondInEveryRoundOfFiftyFiveHundredths) {
    auto& hand = Make<Tractor::Tutorial::HandHandler>("templates/tutorial/tapping_hand.json");
    ASSERT_NE(hand.RectTransform(), nullptr);
    // As a raycast target the picture would catch the taps meant for the button under it.
    EXPECT_FALSE(hand.hand->RaycastTarget());
    StepFrames(1, kFine);
    const double start = Norix::Time::TimeSinceStart();
    hand.StartAnimation();
    const std::vector<Change> changes = SpriteChanges(*hand.hand, start, 1.2f);

    // A round lasts 0.55 s: the press at 0.15 returns at 0.70 and 1.25, the release at 0.30
    // returns at 0.85. The run stops at 1.2 s, so the fifth entry must not have happened yet,
    // hence the size minus one below. A round that is too short would bring it in early and fail
    // the count.
    const std::vector<std::pair<double, std::string>> expected = {{0.15, "ui/hand_pressed"},
                                                                  {0.30, "ui/hand"},
                                                                  {0.70, "ui/hand_pressed"},
                                                                  {0.85, "ui/hand"},
                                                                  {1.25, "ui/hand_pressed"}};
    ASSERT_EQ(changes.size(), expected.size() - 1);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].what, expected[i].second) << i;
        EXPECT_NEAR(changes[i].time, expected[i].first, kFine * 1.5) << i;
    }
}

TEST_F(HandsTest, StoppingTheTappingHandLeavesItResting) {
    auto& hand = Make<Tractor::Tutorial::HandHandler>("templates/tutorial/tapping_hand.json");
    hand.StartAnimation();
    // 0.2 s lies between the press at 0.15 and the release at 0.30, so the hand is stopped while
    // pressed and Stop has to put the resting picture back itself.
    StepSeconds(0.2f, kFine);
    ASSERT_EQ(hand.hand->Sprite(), "ui/hand_pressed");
    hand.StopAnimation();
    EXPECT_EQ(hand.hand->Sprite(), "ui/hand");
    EXPECT_FALSE(hand.clickSequence.IsActive());
}

TEST_F(HandsTest, TheJoystickHandFadesInPressesDragsFourWaysAndFadesOutInALoop) {
    auto& lesson = Make<Tractor::Tutorial::JoystickHandler>("templates/tutorial/joystick_hand.json");
    const Tractor::Tutorial::ControllingAnimationConfig& config = *lesson.config;
    Norix::Image& image = *lesson.handImage;
    EXPECT_FALSE(image.RaycastTarget());
    EXPECT_EQ(image.GetColor().a, 0.0f);
    lesson.StartAnimation();
    // Read before the first frame, so it is the resting place from which the drags are measured.
    const Norix::Vec3 start = lesson.handlerTransform->GetTransform().Position();
    const float c = config.MoveOffset();  // the screen is at the UI's reference size
    const double begin = Norix::Time::TimeSinceStart();

    struct Mark {
        double at;
        Norix::Vec3 position;
        float alpha;
        std::string sprite;
    };
    // The marks are sums of the config's own times, so retuning the config moves them along with
    // the animation. After the press and its delay come four drags with a pause after each one;
    // the fade out follows the last pause, and the unseen hand then takes one more drag's time to
    // return.
    const float move = config.MovementDuration();
    const float pause = config.AfterMoveDelay();
    const double shown = config.StartDelay() + config.SwitchAlfaTime();
    const double pressed = shown + config.BeforeStartTapDelay();
    const double left = pressed + config.AfterStartTapDelay() + move;
    const double up = left + pause + move;
    const double right = up + pause + move;
    const double down = right + pause + move;
    const double hidden = down + pause + config.SwitchAlfaTime();
    const double back = hidden + move;
    // The drag ends are measured from the start and not from one another: the hand goes from (-c,
    // 0) straight to (0, c) without passing through the middle. `back` is the length of a round,
    // so the last two marks are the first two of the next round and prove the loop.
    const std::vector<Mark> marks = {
        {config.StartDelay(), start, 0.0f, config.HandDefaultSprite()},
        {shown, start, 1.0f, config.HandDefaultSprite()},
        {pressed, start, 1.0f, config.HandTapSprite()},
        {left, start + Norix::Vec3(-c, 0, 0), 1.0f, config.HandTapSprite()},
        {up, start + Norix::Vec3(0, c, 0), 1.0f, config.HandTapSprite()},
        {right, start + Norix::Vec3(c, 0, 0), 1.0f, config.HandTapSprite()},
        {down, start + Norix::Vec3(0, -c, 0), 1.0f, config.HandTapSprite()},
        {hidden, start + Norix::Vec3(0, -c, 0), 0.0f, config.HandDefaultSprite()},
        {back, start, 0.0f, config.HandDefaultSprite()},
        {back + config.StartDelay(), start, 0.0f, config.HandDefaultSprite()},
        {back + shown, start, 1.0f, config.HandDefaultSprite()},
    };
    for (const Mark& mark : marks) {
        // The small margin absorbs the rounding of many added frame times. Without it the loop
        // could step one frame past the mark.
        while (Norix::Time::TimeSinceStart() - begin < mark.at - 1e-6)
            StepFrames(1, kFine);
        const Norix::Vec3 at = lesson.handlerTransform->GetTransform().Position();
        EXPECT_NEAR(at.x, mark.position.x, 1e-2f) << mark.at;
        EXPECT_NEAR(at.y, mark.position.y, 1e-2f) << mark.at;
        EXPECT_NEAR(image.GetColor().a, mark.alpha, 1e-4f) << mark.at;
        EXPECT_EQ(image.Sprite(), mark.sprite) << mark.at;
    }
    lesson.StopAnimation();
    EXPECT_FALSE(lesson.animationSequence.IsActive());
}

TEST_F(HandsTest, TheJoystickHandDragsInUiUnitsAndKeepsToItsPlaceWhenTheScreenChanges) {
    auto& lesson = Make<Tractor::Tutorial::JoystickHandler>("templates/tutorial/joystick_hand.json");
    const Tractor::Tutorial::ControllingAnimationConfig& config = *lesson.config;
    lesson.StartAnimation();
    // The end of the second drag: two drags and the one pause between them after the press. At
    // that moment the hand is straight above its resting place, so x and y can be checked
    // separately.
    const double up = config.StartDelay() + config.SwitchAlfaTime() + config.BeforeStartTapDelay() +
                      config.AfterStartTapDelay() + 2.0 * config.MovementDuration() + config.AfterMoveDelay();
    // The screen changes halfway to that moment, so an offset worked out in pixels at the start
    // would end in the wrong place.
    StepSeconds(static_cast<float>(up) / 2.0f, kFine);
    GetEngine().GetSubsystem<Norix::Screen>().SetSize(540, 960);  // the UI at half scale
    // Compared with the clock itself and not with a noted start, so the animation must begin at
    // time zero: no frame may be stepped before StartAnimation.
    while (Norix::Time::TimeSinceStart() < up - 1e-6)
        StepFrames(1, kFine);

    const Norix::Vec3 base = lesson.GetTransform().Position();
    const Norix::Vec3 hand = lesson.handlerTransform->GetTransform().Position();
    const float anchoredX =
        lesson.GetSceneObject().GetComponent<Norix::RectTransform>()->AnchoredPosition().x;
    EXPECT_NEAR(base.x, 270.0f + anchoredX * 0.5f, 0.5f);  // the lesson keeps to its anchors
    EXPECT_NEAR(hand.x, base.x, 0.5f);
    // At half scale one UI unit is half a pixel, so the drag covers half of MoveOffset on the
    // screen.
    EXPECT_NEAR(hand.y, base.y + config.MoveOffset() * 0.5f, 0.5f);
}

}  // namespace
}  // namespace TutorialTest
