// Joystick scenarios: the direction a drag gives, and the same drag events from a finger, the keys and the
// programmatic driver; hiding releases it.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

using Norix::Vec2;

class JoystickTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
    }

    // A joystick over the lower half of the canvas with a 200 x 200 base centred at (500, 500) and a knob.
    Norix::Joystick& MakeJoystick(Norix::Joystick::Mode mode) {
        // The area has no graphic of its own. Its anchors stretch it over the full width and the
        // lower half of the canvas, and the zero size delta adds nothing to that.
        Norix::RectTransform& area =
            MakeRect(canvas_->GetTransform(), "Joystick", {{0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}});
        // Anchored from the bottom-left corner, the base covers 400..600 both ways, which puts its
        // centre at (500, 500).
        Norix::Image& base = MakeImage(area.GetTransform(), "Background", At({400, 400}, {200, 200}));
        Norix::Image& knob =
            MakeImage(base.GetTransform(), "Handle", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {80, 80}});
        auto* joystick = area.GetSceneObject().AddComponent<Norix::Joystick>();
        joystick->SetBackground(base.Rect());
        joystick->SetHandle(knob.Rect());
        joystick->SetMode(mode);
        // The range equals half the base's width, so a drag of 100 canvas units gives a direction
        // of length 1.
        joystick->SetHandleRange(100.0f);
        // All three callbacks write to one list, so the tests can check the order between
        // different kinds of event and not just how often each was raised.
        joystick->DragStartCallback.Add([this] { events_.push_back("start"); });
        joystick->DragCallback.Add([this](Vec2 d) { events_.push_back(Drag(d)); });
        joystick->ReleaseCallback.Add([this] { events_.push_back("release"); });
        return *joystick;
    }

    // The events are compared as exact text, so the precision of three significant digits matters:
    // it turns the square root of 0.5 into 0.707 and hides small rounding errors, while whole
    // values print as plain 0 or 1.
    static std::string Drag(Vec2 d) {
        std::ostringstream text;
        text.precision(3);
        text << "drag(" << d.x << "," << d.y << ")";
        return text.str();
    }

    void ExpectDirection(const Norix::Joystick& joystick, Vec2 expected) {
        EXPECT_NEAR(joystick.Direction().x, expected.x, 1e-4f);
        EXPECT_NEAR(joystick.Direction().y, expected.y, 1e-4f);
    }

    Norix::Canvas* canvas_ = nullptr;
    std::vector<std::string> events_;
};

struct DeflectionCase {
    const char* name;
    Vec2 screen;  // the canvas reference stays 1000 x 2000
    // Given in screen pixels, not canvas units, so on a larger screen the same offset is a smaller
    // deflection.
    Vec2 offset;  // pixels from the press
    float deadZone;
    Vec2 direction;
};

class JoystickDeflectionTest : public JoystickTest, public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(JoystickDeflectionTest, GivesADirectionOfAtMostLengthOneOutsideTheDeadZone) {
    const DeflectionCase& c = GetParam();
    // The screen is resized before the stick is built and pressed, so the whole drag happens at
    // one canvas scale.
    GetScreen().SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    joystick.SetDeadZone(c.deadZone);
    // A press point given as a share of the screen lands in the stick's lower half at either size:
    // (300, 400) on 1000 x 2000 and (600, 800) on 2000 x 4000.
    const Vec2 press{c.screen.x * 0.3f, c.screen.y * 0.2f};
    Press(press);
    MoveTo(press + c.offset);
    ExpectDirection(joystick, c.direction);
    // The small allowance is for rounding when a long drag is cut back to length 1.
    EXPECT_LE(glm::length(joystick.Direction()), 1.0f + 1e-6f);
}

// The direction is the offset in canvas units divided by the range of 100, cut to length 1. (300,
// 400) is 500 long, so it keeps its heading as (0.6, 0.8). (10, 10) gives a length of about 0.14,
// under the dead zone of 0.2, so it counts as nothing; 25 gives 0.25, which is passed on as it is
// and not rescaled from the edge of the dead zone. On the doubled screen 100 pixels are 50 units,
// so the result is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Deflections, JoystickDeflectionTest,
    ::testing::Values(DeflectionCase{"HalfRight", {1000, 2000}, {50, 0}, 0.0f, {0.5f, 0}},
                      DeflectionCase{"FullDown", {1000, 2000}, {0, -100}, 0.0f, {0, -1}},
                      DeflectionCase{"BeyondTheRangeIsClamped", {1000, 2000}, {300, 400}, 0.0f, {0.6f, 0.8f}},
                      DeflectionCase{"InsideTheDeadZone", {1000, 2000}, {10, 10}, 0.2f, {0, 0}},
                      DeflectionCase{"JustOutsideTheDeadZone", {1000, 2000}, {0, 25}, 0.2f, {0, 0.25f}},
                      DeflectionCase{"RangeScalesWithTheCanvas", {2000, 4000}, {100, 0}, 0.0f, {0.5f, 0}}),
    [](const ::testing::TestParamInfo<DeflectionCase>& info) { return std::string(info.param.name); });

// Each drag is measured from the press point, not from the previous position: (300, 250) lies 50
// below the press and gives (0, -0.5). The press itself raises a start and a zero drag, while the
// release sets the direction back to zero without raising another drag.
TEST_F(JoystickTest, AFingerDragRaisesStartDragsAndRelease) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    Press({300, 300});
    MoveTo({400, 300});
    MoveTo({300, 250});
    Lift({300, 250});
    EXPECT_EQ(events_,
              (std::vector<std::string>{"start", "drag(0,0)", "drag(1,0)", "drag(0,-0.5)", "release"}));
    ExpectDirection(joystick, {0, 0});
    EXPECT_FALSE(joystick.IsHeld());
}

// Unlike a finger, a key raises no zero drag after the start, because its first direction is
// already the full one.
TEST_F(JoystickTest, KeysGiveTheSameDirectionAndEventsAsADrag) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    Norix::Input& input = GetInput();
    input.QueueKeyDown(Norix::Key::RightArrow);
    StepFrames(3);  // held: no repeated events
    ExpectDirection(joystick, {1, 0});
    input.QueueKeyDown(Norix::Key::W);
    StepFrames(1);
    // Two keys together are normalised to length 1, so a diagonal is no stronger than a single
    // key.
    ExpectDirection(joystick, {std::sqrt(0.5f), std::sqrt(0.5f)});
    // Both keys go up within one frame, so the stick goes straight from the diagonal to a release,
    // with no drag for a single remaining key in between.
    input.QueueKeyUp(Norix::Key::RightArrow);
    input.QueueKeyUp(Norix::Key::W);
    StepFrames(1);
    ExpectDirection(joystick, {0, 0});
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "drag(1,0)", "drag(0.707,0.707)", "release"}));
}

// The pair adds up to zero, which counts as no input at all: not even a start is raised.
TEST_F(JoystickTest, OppositeKeysCancelOut) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    GetInput().QueueKeyDown(Norix::Key::A);
    GetInput().QueueKeyDown(Norix::Key::D);
    StepFrames(1);
    ExpectDirection(joystick, {0, 0});
    EXPECT_TRUE(events_.empty());
}

TEST_F(JoystickTest, AFingerTakesPrecedenceOverKeys) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    Press({300, 300});
    GetInput().QueueKeyDown(Norix::Key::LeftArrow);
    MoveTo({300, 400});
    // The finger is 100 above its press, and the left arrow adds nothing to that.
    ExpectDirection(joystick, {0, 1});
    Lift({300, 400});
    StepFrames(1);  // the key still held takes over once the finger is gone
    ExpectDirection(joystick, {-1, 0});
}

TEST_F(JoystickTest, TheDriverRaisesExactlyWhatAFingerRaises) {
    Norix::Joystick& fingered = MakeJoystick(Norix::Joystick::Mode::Fixed);
    Press({500, 500});  // the centre of the fixed base
    MoveTo({700, 500});
    MoveTo({500, 560});
    Lift({500, 560});
    // A copy, because the list is cleared before the driver repeats the same moves.
    const std::vector<std::string> byFinger = events_;
    const Vec2 fingerRest = fingered.Direction();
    events_.clear();

    // A length of 2 matches the finger's 200 units over a range of 100; both are cut to (1, 0).
    // This first call also raises the start and the zero drag that a press would.
    fingered.SetDirection({2, 0});
    fingered.SetDirection({2, 0});  // the same place again: a finger that does not move raises nothing
    fingered.SetDirection({0, 0.6f});
    fingered.Release();
    EXPECT_EQ(events_, byFinger);
    EXPECT_EQ(fingered.Direction(), fingerRest);
    // Spelling the list out keeps the comparison above from passing on two empty or equally wrong
    // lists.
    EXPECT_EQ(byFinger,
              (std::vector<std::string>{"start", "drag(0,0)", "drag(1,0)", "drag(0,0.6)", "release"}));
}

TEST_F(JoystickTest, AFloatingStickTheDriverOrTheKeysHoldShowsItsBaseWhereItsLayoutPutsIt) {
    // As a level's data makes it: the base rests low in the middle, hidden from the start and never laid out.
    Norix::RegisterSceneTypes();
    // The template names its components by strings such as Norix.Joystick, so the types are
    // registered before it is read.
    Norix::RegisterUiTypes();
    // The stick's background refers to the child by its id, "base". The base is anchored to the
    // middle of the bottom edge and raised by 400, which on the 1000 wide canvas puts its centre
    // at (500, 400).
    const auto stick = Norix::Template::FromText("templates/stick.json", R"({"name": "Stick", "components": [
        {"type": "Norix.RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                  "sizeDelta": {"x": 0, "y": 0}}},
        {"type": "Norix.Joystick", "fields": {"mode": 1, "handleRange": 100, "background": {"ref": "base"}}}],
      "children": [{"id": "base", "name": "Base", "components": [
        {"type": "Norix.RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0}, "anchorMax": {"x": 0.5, "y": 0},
                                                  "anchoredPosition": {"x": 0, "y": 400},
                                                  "sizeDelta": {"x": 200, "y": 200}}},
        {"type": "Norix.Image"}]}]})");
    Norix::SceneObject* made = Norix::Instantiate(*stick, &canvas_->GetTransform());
    ASSERT_NE(made, nullptr);
    auto& joystick = *made->GetComponent<Norix::Joystick>();
    Norix::RectTransform& base = *joystick.Background();
    // The rest of the test depends on this: only a base that starts hidden shows whether its place
    // is right the first time it appears.
    ASSERT_FALSE(base.GetSceneObject().ActiveSelf());

    // No frame is stepped before the checks, so the base must be shown and placed within this
    // call.
    joystick.SetDirection({1, 0});

    EXPECT_TRUE(base.GetSceneObject().ActiveSelf());
    EXPECT_NEAR(glm::distance(base.WorldCenter(), Vec2(500, 400)), 0.0f, 1e-3f);
    // Letting go first makes the keys start a hold of their own, which must place the base at the
    // same spot.
    joystick.Release();
    GetInput().QueueKeyDown(Norix::Key::UpArrow);
    StepFrames(1);
    EXPECT_NEAR(glm::distance(base.WorldCenter(), Vec2(500, 400)), 0.0f, 1e-3f);
}

// While the finger is down both driver calls are ignored. The release matters as much as the
// direction: obeying it would end a hold the driver did not begin, and the list would have a third
// entry.
TEST_F(JoystickTest, TheDriverWaitsWhileAFingerHoldsTheStick) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    Press({300, 300});
    joystick.SetDirection({1, 0});
    joystick.Release();
    ExpectDirection(joystick, {0, 0});
    EXPECT_TRUE(joystick.IsHeld());
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "drag(0,0)"}));
}

TEST_F(JoystickTest, HidingReleasesTheStickAndTheFingerMustPressAgain) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    Press({300, 300});
    MoveTo({350, 300});
    joystick.GetSceneObject().SetActive(false);  // the repair station hides it
    EXPECT_FALSE(joystick.IsHeld());
    ExpectDirection(joystick, {0, 0});
    EXPECT_EQ(events_.back(), "release");

    MoveTo({400, 300});
    // Finger, key and driver are each tried while the stick is hidden, since each reaches it by
    // its own path.
    GetInput().QueueKeyDown(Norix::Key::UpArrow);
    StepFrames(1);
    joystick.SetDirection({1, 0});
    ExpectDirection(joystick, {0, 0});  // a hidden stick takes nothing
    // The key goes up before the stick is shown again; still held, it would drive the stick and
    // spoil the check on the old finger.
    GetInput().QueueKeyUp(Norix::Key::UpArrow);
    StepFrames(1);

    joystick.GetSceneObject().SetActive(true);
    // Cleared so that the checks below see only what happens after the stick is shown again.
    events_.clear();
    MoveTo({450, 300});  // the same finger, still down since before the hiding
    EXPECT_TRUE(events_.empty());
    Lift({450, 300});
    Press({600, 600});
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "drag(0,0)"}));
}

// The base moves to the press point, so the drag starts from its centre. The later move of 50 is
// within the range of 100, which is why the knob can sit exactly under the finger.
TEST_F(JoystickTest, AFloatingStickShowsItsBaseWhereTheDragStarts) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    Norix::RectTransform* base = joystick.Background();
    EXPECT_FALSE(base->GetSceneObject().ActiveSelf()) << "hidden at rest";
    Press({250, 700});
    EXPECT_TRUE(base->GetSceneObject().ActiveSelf());
    EXPECT_NEAR(base->WorldCenter().x, 250.0f, 1e-3f);
    EXPECT_NEAR(base->WorldCenter().y, 700.0f, 1e-3f);
    MoveTo({250, 750});
    EXPECT_NEAR(joystick.Handle()->WorldCenter().y, 750.0f, 1e-3f) << "knob under the finger";
    Lift({250, 750});
    EXPECT_FALSE(base->GetSceneObject().ActiveSelf());
}

// A fixed stick measures from the centre of its base, not from the press point, so pressing at x
// 550 already gives 50/100 = 0.5 before any move.
TEST_F(JoystickTest, AFixedStickTakesOnlyPressesOnItsOwnGraphics) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Fixed);
    Press({100, 100});  // outside the base
    EXPECT_FALSE(joystick.IsHeld());
    Lift({100, 100});
    Press({550, 500});  // on the base, right of its centre
    EXPECT_TRUE(joystick.IsHeld());
    ExpectDirection(joystick, {0.5f, 0});
    EXPECT_NEAR(joystick.Handle()->WorldCenter().x, 550.0f, 1e-3f);
    Lift({550, 500});
    EXPECT_NEAR(joystick.Handle()->WorldCenter().x, 500.0f, 1e-3f) << "recentred";
}

TEST_F(JoystickTest, ButtonsOverAFloatingStickKeepTheirPointers) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    // The button covers 0..100 both ways, inside the stick's area, and is added to the canvas
    // after the stick.
    Norix::Button& button = MakeButton(canvas_->GetTransform(), "Pause", At({0, 0}, {100, 100}));
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    Press({50, 50}, 1);
    Press({300, 300}, 2);  // a second finger on free space drives the stick
    EXPECT_TRUE(joystick.IsHeld());
    // Lifting pointer 1 clicks the button and must leave the stick alone, because pointer 2 is the
    // one holding it.
    Lift({50, 50}, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(joystick.IsHeld());
}

// Reads the stick every frame, as the tractor does.
class StickReader final : public Norix::Component {
public:
    // Not owned, and read without a null check in each update, so it must be set before the first
    // frame is stepped.
    Norix::Joystick* joystick = nullptr;
    std::vector<Vec2> seen;
    void Update() override { seen.push_back(joystick->Direction()); }
};

TEST_F(JoystickTest, ADragQueuedBeforeAFrameIsSeenByThatFramesUpdate) {
    Norix::Joystick& joystick = MakeJoystick(Norix::Joystick::Mode::Floating);
    auto* reader = CreateObject("Tractor").AddComponent<StickReader>();
    reader->joystick = &joystick;
    StepFrames(1);
    GetInput().QueuePointerDown(1, {300, 300});
    // The press and the move are queued together, so both must be handled before the components
    // update in that same frame. A stick that lagged by a frame would shift the recorded
    // directions by one.
    GetInput().QueuePointerMove(1, {300, 400});
    StepFrames(1);
    GetInput().QueuePointerUp(1, {300, 400});
    StepFrames(1);
    // One entry per stepped frame: at rest, dragged 100 up, and released.
    EXPECT_EQ(reader->seen, (std::vector<Vec2>{{0, 0}, {0, 1}, {0, 0}}));
}

}  // namespace
}  // namespace NorixTest
