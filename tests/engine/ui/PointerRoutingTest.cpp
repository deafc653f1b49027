// Pointer routing scenarios: buttons click on a release over themselves after a press on themselves, UI takes
// pointers before the floating joystick, the topmost element wins, and fingers are counted.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

using Norix::Vec2;

class PointerRoutingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
    }

    Norix::Transform& Root() { return canvas_->GetTransform(); }

    // A button over x 100..300, y 100..200 that counts its clicks.
    Norix::Button& CountingButton(const std::string& name = "Button", Vec2 corner = {100, 100}) {
        Norix::Button& button = MakeButton(Root(), name, At(corner, {200, 100}));
        button.onClick.Add([this, &button] { clicks_.push_back(button.GetSceneObject().Name()); });
        return button;
    }

    // A floating joystick over the whole canvas, with no graphics of its own, recording its drag starts.
    Norix::Joystick& FloatingJoystick() {
        Norix::RectTransform& area = MakeRect(Root(), "Stick", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
        auto* joystick = area.GetSceneObject().AddComponent<Norix::Joystick>();
        joystick->DragStartCallback.Add([this] { ++dragStarts_; });
        return *joystick;
    }

    Norix::Canvas* canvas_ = nullptr;
    std::vector<std::string> clicks_;
    int dragStarts_ = 0;
};

struct TapCase {
    const char* name;
    Vec2 down;
    std::vector<Vec2> moves;
    Vec2 up;
    bool interactable;
    int clicks;
};

class ButtonTapTest : public PointerRoutingTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ButtonTapTest, ClicksOnlyOnAReleaseOverItAfterAPressOnIt) {
    const TapCase& c = GetParam();
    Norix::Button& button = CountingButton();
    button.SetInteractable(c.interactable);
    // Every click is told to the UI first, then to the button's own listeners.
    std::vector<std::string> told;
    auto telling = Ui().ButtonClickedCallback.Connect([this, &told](Norix::Button& clicked) {
        told.push_back(clicked.GetSceneObject().Name());
        EXPECT_EQ(told.size(), clicks_.size() + 1) << "told after the button's own listeners";
    });
    Press(c.down);
    for (Vec2 move : c.moves)
        MoveTo(move);
    Lift(c.up);
    EXPECT_EQ(static_cast<int>(clicks_.size()), c.clicks);
    EXPECT_EQ(told, clicks_);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ButtonTapTest,
    ::testing::Values(TapCase{"DownAndUpInside", {150, 150}, {}, {250, 180}, true, 1},
                      TapCase{
                          "DraggedOutAndBackIn", {150, 150}, {{600, 600}, {200, 150}}, {200, 150}, true, 1},
                      TapCase{"ReleasedOutside", {150, 150}, {}, {600, 600}, true, 0},
                      TapCase{"PressedOutsideReleasedInside", {600, 600}, {{150, 150}}, {150, 150}, true, 0},
                      TapCase{"NotInteractable", {150, 150}, {}, {150, 150}, false, 0}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(PointerRoutingTest, EveryTapClicksAgain) {
    CountingButton();
    Tap({150, 150});
    Tap({150, 150});
    EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(PointerRoutingTest, ADisabledButtonTakesNoClicksButStillCoversTheStick) {
    Norix::Button& button = CountingButton();
    FloatingJoystick();
    button.SetEnabled(false);
    Tap({150, 150});
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(dragStarts_, 0);
}

TEST_F(PointerRoutingTest, UiTakesThePointerBeforeTheFloatingJoystick) {
    CountingButton();
    MakeImage(Root(), "Panel", At({500, 500}, {100, 100}));  // no handler, still UI
    Norix::Image& decoration = MakeImage(Root(), "Decoration", At({700, 700}, {100, 100}));
    decoration.SetRaycastTarget(false);
    FloatingJoystick();

    Tap({150, 150});
    Tap({550, 550});
    EXPECT_EQ(clicks_, std::vector<std::string>{"Button"});
    EXPECT_EQ(dragStarts_, 0);

    Tap({750, 750});  // a picture that is not a raycast target lets the pointer through
    Tap({900, 1500});
    EXPECT_EQ(dragStarts_, 2);
}

// What lies over a button and a floating stick decides who gets a press there.
struct CoverCase {
    const char* name;
    bool raycastTarget;  // of the picture laid over both
    bool groupBlocks;    // the canvas group round the picture lets pointers through when false
    bool label;          // the cover is a text label (not a raycast target unless asked)
    int buttonClicks;    // a tap on the covered button
    int stickDrags;      // a tap on the covered open ground
};

class CoverTest : public PointerRoutingTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, DecorationsLetPressesThroughAndRealUiKeepsThem) {
    const CoverCase& c = GetParam();
    CountingButton();
    FloatingJoystick();
    // Over the button (100..300) and over open ground (600..800), drawn last, so on top.
    Norix::RectTransform& cover = MakeRect(Root(), "Cover", At({0, 0}, {1000, 1000}));
    Norix::Graphic* graphic = nullptr;
    if (c.label) {
        auto* label = cover.GetSceneObject().AddComponent<Norix::TextLabel>();
        label->SetText("LEVEL 1 COMPLETE");
        graphic = label;
    } else {
        graphic = cover.GetSceneObject().AddComponent<Norix::Image>();
        graphic->SetRaycastTarget(c.raycastTarget);
    }
    cover.GetSceneObject().AddComponent<Norix::CanvasGroup>()->SetBlocksRaycasts(c.groupBlocks);
    ASSERT_NE(graphic, nullptr);

    Tap({150, 150});
    Tap({700, 700});
    EXPECT_EQ(static_cast<int>(clicks_.size()), c.buttonClicks);
    EXPECT_EQ(dragStarts_, c.stickDrags);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoverTest,
    ::testing::Values(CoverCase{"APictureThatIsATargetTakesEveryPress", true, true, false, 0, 0},
                      CoverCase{"ADecorationLetsPressesThrough", false, true, false, 1, 1},
                      CoverCase{"AGroupThatDoesNotBlockLetsPressesThrough", true, false, false, 1, 1},
                      CoverCase{"ALabelIsNoTargetByDefault", false, true, true, 1, 1}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST_F(PointerRoutingTest, TheTopmostElementTakesThePointer) {
    CountingButton("Under");
    CountingButton("Over");  // a later sibling draws on top
    Norix::Canvas& overlay = MakeCanvas("Overlay");
    overlay.SetSortingOrder(5);
    Norix::Button& top = MakeButton(overlay.GetTransform(), "Top", At({250, 100}, {100, 100}));
    top.onClick.Add([this] { clicks_.push_back("Top"); });
    canvas_->SetSortingOrder(1);  // the first canvas stays below the overlay

    Tap({150, 150});
    Tap({275, 150});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Over", "Top"}));
}

TEST_F(PointerRoutingTest, APointerPressedOnAChildBelongsToTheButtonAbove) {
    Norix::Button& button = CountingButton();
    MakeImage(button.GetTransform(), "Icon", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 40}});
    Tap({200, 150});  // on the icon, which lies over the button
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(PointerRoutingTest, PressingTintsTheTargetGraphicUntilRelease) {
    Norix::Button& button = CountingButton();
    auto* image = button.GetSceneObject().GetComponent<Norix::Image>();
    Press({150, 150});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image->Tint(), button.PressedColor());
    Lift({150, 150});
    EXPECT_EQ(image->Tint(), button.NormalColor());
    button.SetInteractable(false);
    EXPECT_EQ(image->Tint(), button.DisabledColor());
}

TEST_F(PointerRoutingTest, HidingAPressedButtonForgetsThePress) {
    Norix::Button& button = CountingButton();
    Press({150, 150});
    button.GetSceneObject().SetActive(false);
    button.GetSceneObject().SetActive(true);
    Lift({150, 150});
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(PointerRoutingTest, ReleaseAllCancelsPressesWithoutClicks) {
    CountingButton();
    Press({150, 150});
    GetInput().QueueReleaseAll();
    GetInput().QueuePointerUp(1, {150, 150});
    StepFrames(1);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(GetInput().TouchCount(), 0);
}

TEST_F(PointerRoutingTest, AClickListenerThatThrowsIsLoggedAndInputGoesOn) {
    Norix::Button& button = CountingButton();
    button.onClick.Add([] { throw std::runtime_error("listener failed"); });
    Tap({150, 150});
    Tap({150, 150});
    EXPECT_EQ(clicks_.size(), 2u);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Exception), 2u);
}

TEST_F(PointerRoutingTest, TouchCountIsTheNumberOfFingersHeld) {
    Norix::Input& input = GetInput();
    input.QueuePointerDown(1, {10, 10});
    input.QueuePointerDown(2, {500, 500});
    input.QueuePointerDown(3, {150, 150});  // on a button or not, every finger counts
    input.QueuePointerDown(2, {600, 600});  // a second down of a held finger is not a new finger
    EXPECT_EQ(input.TouchCount(), 0) << "nothing counts before routing";
    StepFrames(1);
    EXPECT_EQ(input.TouchCount(), 3);

    input.QueuePointerUp(1, {10, 10});
    input.QueuePointerUp(9, {10, 10});  // never down
    StepFrames(1);
    EXPECT_EQ(input.TouchCount(), 2);
    StepFrames(5);
    EXPECT_EQ(input.TouchCount(), 2) << "held fingers stay counted in later frames";
}

TEST_F(PointerRoutingTest, KeysAreHeldUntilReleasedAndFlaggedInTheirFrame) {
    Norix::Input& input = GetInput();
    input.QueueKeyDown(Norix::Key::Escape);
    StepFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Norix::Key::Escape));
    EXPECT_TRUE(input.GetKey(Norix::Key::Escape));

    input.QueueKeyDown(Norix::Key::Escape);  // a repeat while held
    StepFrames(1);
    EXPECT_FALSE(input.GetKeyDown(Norix::Key::Escape));
    EXPECT_TRUE(input.GetKey(Norix::Key::Escape));

    input.QueueKeyUp(Norix::Key::Escape);
    StepFrames(1);
    EXPECT_TRUE(input.GetKeyUp(Norix::Key::Escape));
    EXPECT_FALSE(input.GetKey(Norix::Key::Escape));
    StepFrames(1);
    EXPECT_FALSE(input.GetKeyUp(Norix::Key::Escape));

    input.QueueKeyDown(Norix::Key::Count);  // not a key: ignored, never out of range
    StepFrames(1);
    EXPECT_FALSE(input.GetKey(Norix::Key::Count));
}

}  // namespace
}  // namespace NorixTest
