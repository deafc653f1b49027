// UI built from data: templates with the UI components are instantiated, laid out, drawn and driven; a bad
// value stops the instantiation with a message naming the field.
#include <gtest/gtest.h>

#include "engine/scene/Json.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

using Norix::Json;
using Norix::Vec2;

// Turns JSON text into live UI objects under a 1000 by 2000 canvas and checks what a player would
// see and touch. SetUp makes the UI component types known and builds the canvas, then Instantiate
// parses a text, creates the objects below that canvas and runs a frame. The tests then read
// corners, draw lists and pointer results, or search the captured error log when creation is
// refused. Out-of-range choices and values of the wrong kind give a null root and an error, while
// out-of-range amounts are corrected and the object is still created.
class UiDataTest : public UiFixture {
protected:
    // The base call comes first because it sets the screen size that the canvas is laid out
    // against. The UI types are registered before a test instantiates a template, since the
    // templates refer to components by type name.
    void SetUp() override {
        UiFixture::SetUp();
        Norix::RegisterUiTypes();
        canvas_ = &MakeCanvas();
    }

    // Parses the text and creates its objects under the canvas. Without a point, the data alone
    // decides the position; with one, the point is passed on with z 0 as the place of the new
    // root. The result is null when instantiation is refused, so callers check it before use.
    Norix::SceneObject* Instantiate(const char* text, const Vec2* point = nullptr) {
        // The template is stored in the fixture, so it stays alive until the test ends instead of
        // dying when this helper returns.
        templates_.push_back(Norix::Template::FromText("templates/ui.json", text));
        Norix::Transform* parent = &canvas_->GetTransform();
        Norix::SceneObject* root = point
                                       ? Norix::Instantiate(*templates_.back(), parent,
                                                            {point->x, point->y, 0}, Norix::Quat(1, 0, 0, 0))
                                       : Norix::Instantiate(*templates_.back(), parent);
        // A frame runs before the root is handed back, so callers read the state after a step, not
        // the state straight after creation. It also runs when the root is null.
        StepFrames(1);
        return root;
    }

    // Looks for the text as a substring of the error messages captured so far, so callers can name
    // just the field or the file and leave the rest of the wording free.
    bool ErrorMentions(const std::string& text) {
        for (const std::string& message : Logs().Messages(Norix::LogLevel::Error)) {
            if (message.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    Norix::Canvas* canvas_ = nullptr;
    std::vector<std::unique_ptr<Norix::Template>> templates_;
};

// The root's anchors span the canvas and its size delta is zero, so it is as large as the canvas
// and the children's anchors act as fractions of 1000 by 2000. An object's "id" is what a "ref"
// elsewhere points to: the button refers to its own object, and the joystick to a child and a
// grandchild that come later in the text.
constexpr const char* kHud = R"({
  "name": "Hud",
  "components": [{"type": "Norix.RectTransform", "fields": {
      "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}}],
  "children": [
    {"name": "CapacityBar", "components": [
        {"type": "Norix.RectTransform", "fields": {
            "anchorMin": {"x": 0, "y": 1}, "anchorMax": {"x": 0, "y": 1}, "pivot": {"x": 0, "y": 1},
            "anchoredPosition": {"x": 20, "y": -20}, "sizeDelta": {"x": 400, "y": 40}}},
        {"type": "Norix.Image", "fields": {
            "sprite": "ui/bar", "color": {"r": 0, "g": 1, "b": 0, "a": 1}, "raycastTarget": false,
            "fillAmount": 0.25, "fillMethod": 0, "fillOrigin": 0, "fillClockwise": true}}]},
    {"name": "CapacityText", "components": [
        {"type": "Norix.RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 50}}},
        {"type": "Norix.TextLabel", "fields": {
            "text": "3/10", "fontSize": 40, "alignment": 4, "wordWrap": false,
            "color": {"r": 1, "g": 1, "b": 1, "a": 1}}}]},
    {"id": "next", "name": "NextButton", "components": [
        {"type": "Norix.RectTransform", "fields": {
            "anchorMin": {"x": 0.5, "y": 0}, "anchorMax": {"x": 0.5, "y": 0},
            "anchoredPosition": {"x": 0, "y": 100}, "sizeDelta": {"x": 200, "y": 80}}},
        {"type": "Norix.Image"},
        {"type": "Norix.Button", "fields": {"interactable": true, "targetGraphic": {"ref": "next"},
            "pressedColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}}}]},
    {"name": "Joystick", "components": [
        {"type": "Norix.RectTransform", "fields": {
            "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0.5}, "sizeDelta": {"x": 0, "y": 0}}},
        {"type": "Norix.Joystick", "fields": {
            "mode": 1, "handleRange": 80, "deadZone": 0.1, "background": {"ref": "base"},
            "handle": {"ref": "knob"}}}],
      "children": [
        {"id": "base", "name": "Base", "components": [
            {"type": "Norix.RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 200}}},
            {"type": "Norix.Image", "fields": {"raycastTarget": false}}],
          "children": [
            {"id": "knob", "name": "Knob", "components": [
                {"type": "Norix.RectTransform", "fields": {"sizeDelta": {"x": 80, "y": 80}}},
                {"type": "Norix.Image", "fields": {"raycastTarget": false}}]}]}]}
  ]
})";

TEST_F(UiDataTest, AHudFromDataIsLaidOutDrawnAndDriven) {
    Norix::SceneObject* hud = Instantiate(kHud);
    ASSERT_NE(hud, nullptr);
    Norix::Transform& root = hud->GetTransform();

    auto* bar = root.Find("CapacityBar")->GetSceneObject().GetComponent<Norix::Image>();
    // The bar is anchored and pivoted at the top left, so that corner, index 3, lies at x = 0 + 20
    // and y = 2000 - 20 = 1980.
    const auto barCorners = bar->Rect()->GetWorldCorners();
    EXPECT_NEAR(barCorners[3].x, 20.0f, 1e-3f);
    EXPECT_NEAR(barCorners[3].y, 1980.0f, 1e-3f);
    const std::vector<Norix::UiQuad> quads = Quads();
    ASSERT_FALSE(quads.empty());
    // The root has no image and the bar is its first child, so the bar's quad leads the list.
    // Reordering the children in the data would break this index.
    EXPECT_EQ(quads[0].sprite, "ui/bar");
    // The fill cuts the quad itself: its right edge is at 20 + 0.25 * 400 = 120, not at the full
    // width's 420.
    EXPECT_NEAR(quads[0].corners[1].x, 120.0f, 1e-3f) << "a quarter of the 400-wide bar";

    const std::vector<Norix::UiText> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "3/10");
    // The text position is the left end of the line. Four characters of 0.6 * 40 = 24 units make
    // 96, so the line starts 48 left of the centre, at 452.
    EXPECT_NEAR(texts[0].position.x, 500.0f - 4 * 0.6f * 40.0f / 2, 1e-3f) << "centred";

    auto* button = root.Find("NextButton")->GetSceneObject().GetComponent<Norix::Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    // The button is centred 100 above the middle of the bottom edge. This point is also inside the
    // joystick's area, which covers the lower half of the screen, so the count shows that the
    // later sibling doesn't take the tap.
    Tap({500, 100});
    EXPECT_EQ(clicks, 1);

    auto* joystick = root.Find("Joystick")->GetSceneObject().GetComponent<Norix::Joystick>();
    ASSERT_NE(joystick->Background(), nullptr);
    ASSERT_NE(joystick->Handle(), nullptr);
    EXPECT_FALSE(joystick->Background()->GetSceneObject().ActiveSelf()) << "floating: hidden at rest";
    // The press brings the floating stick to (300, 400). Moving 40 to the right with a handle
    // range of 80 gives 40 / 80 = 0.5; the dead zone of 0.1 is exceeded and is not subtracted from
    // the result. The knob follows the pointer to x = 340.
    Press({300, 400});
    MoveTo({340, 400});
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-5f);
    EXPECT_NEAR(joystick->Handle()->WorldCenter().x, 340.0f, 1e-3f);
}

// Holds two competing positions, (7, 9) in the transform and (100, 200) in the rect, so a test can
// tell which one was used. With both anchors at the bottom left, the anchored position equals the
// centre in canvas units.
constexpr const char* kIndicator = R"({
  "name": "Indicator",
  "transform": {"position": {"x": 7, "y": 9, "z": 0}},
  "components": [
    {"type": "Norix.RectTransform", "fields": {
        "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
        "anchoredPosition": {"x": 100, "y": 200}, "sizeDelta": {"x": 60, "y": 60}}},
    {"type": "Norix.Image"}]
})";

TEST_F(UiDataTest, AnInstancePlacedAtAScreenPointStaysThere) {
    // Differs from both positions in the data, so a match can only come from the point passed in.
    const Vec2 point{640, 1210};
    Norix::SceneObject* indicator = Instantiate(kIndicator, &point);
    ASSERT_NE(indicator, nullptr);
    const Vec2 center = indicator->GetComponent<Norix::RectTransform>()->WorldCenter();
    EXPECT_NEAR(center.x, 640.0f, 1e-3f);
    EXPECT_NEAR(center.y, 1210.0f, 1e-3f);
}

TEST_F(UiDataTest, AnInstanceWithoutAPointTakesItsAnchoredPosition) {
    Norix::SceneObject* indicator = Instantiate(kIndicator);
    ASSERT_NE(indicator, nullptr);
    const Vec2 center = indicator->GetComponent<Norix::RectTransform>()->WorldCenter();
    EXPECT_NEAR(center.x, 100.0f, 1e-3f) << "the data's anchored position, not the transform's";
    EXPECT_NEAR(center.y, 200.0f, 1e-3f);
}

// A component type, the JSON object given as its fields, and the dotted path the error has to
// contain.
struct BadFieldCase {
    const char* component;
    const char* fields;
    const char* field;
};

class UiBadDataTest : public UiDataTest, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(UiBadDataTest, StopsWithAMessageNamingTheField) {
    // Splices the case into a one-component object, for example {"name": "Broken", "components":
    // [{"type": "Norix.Image", "fields": {"fillMethod": 9}}]}. The fields text must therefore be a
    // complete JSON object.
    const std::string text = std::string(R"({"name": "Broken", "components": [{"type": ")") +
                             GetParam().component + R"(", "fields": )" + GetParam().fields + "}]}";
    EXPECT_EQ(Instantiate(text.c_str()), nullptr);
    EXPECT_TRUE(ErrorMentions(GetParam().field)) << Logs().Messages(Norix::LogLevel::Error).size();
    EXPECT_TRUE(ErrorMentions("templates/ui.json"));
}

// Covers numbers outside an enumeration, both negative and too large, and strings where a vector
// or number belongs. The padding case shows that the path goes down into nested values, ending in
// ".padding.left".
INSTANTIATE_TEST_SUITE_P(
    Fields, UiBadDataTest,
    ::testing::Values(BadFieldCase{"Norix.Image", R"({"fillMethod": 9})", "Norix.Image.fillMethod"},
                      BadFieldCase{"Norix.TextLabel", R"({"alignment": -1})", "Norix.TextLabel.alignment"},
                      BadFieldCase{"Norix.Joystick", R"({"mode": 2})", "Norix.Joystick.mode"},
                      BadFieldCase{"Norix.RectTransform", R"({"pivot": "middle"})",
                                   "Norix.RectTransform.pivot"},
                      BadFieldCase{"Norix.Image", R"({"type": 2})", "Norix.Image.type"},
                      BadFieldCase{"Norix.TextLabel", R"({"fontStyle": 2})", "Norix.TextLabel.fontStyle"},
                      BadFieldCase{"Norix.Canvas", R"({"screenMatchMode": 3})", "Norix.Canvas.screenMatchMode"},
                      BadFieldCase{"Norix.HorizontalLayoutGroup", R"({"childAlignment": 9})",
                                   "Norix.HorizontalLayoutGroup.childAlignment"},
                      BadFieldCase{"Norix.VerticalLayoutGroup", R"({"padding": {"left": "wide"}})",
                                   "Norix.VerticalLayoutGroup.padding.left"},
                      BadFieldCase{"Norix.ContentSizeFitter", R"({"verticalFit": 3})",
                                   "Norix.ContentSizeFitter.verticalFit"}));

// Amounts are pulled to the nearest limit: 4.5 becomes 1, -2 becomes 0, and a handle range of -3
// becomes 1. The fill origin is different: 12 falls back to 0, not to the highest valid origin.
TEST_F(UiDataTest, OutOfRangeNumbersAreMadeSane) {
    Norix::SceneObject* object = Instantiate(R"({"name": "Odd", "components": [
        {"type": "Norix.RectTransform"},
        {"type": "Norix.Image", "fields": {"fillAmount": 4.5, "fillOrigin": 12}},
        {"type": "Norix.Joystick", "fields": {"handleRange": -3, "deadZone": 7}},
        {"type": "Norix.Canvas", "fields": {"matchWidthOrHeight": -2}}]})");
    ASSERT_NE(object, nullptr);
    EXPECT_FLOAT_EQ(object->GetComponent<Norix::Image>()->FillAmount(), 1.0f);
    EXPECT_EQ(object->GetComponent<Norix::Image>()->FillOrigin(), 0);
    EXPECT_FLOAT_EQ(object->GetComponent<Norix::Joystick>()->HandleRange(), 1.0f);
    EXPECT_FLOAT_EQ(object->GetComponent<Norix::Joystick>()->DeadZone(), 1.0f);
    EXPECT_FLOAT_EQ(object->GetComponent<Norix::Canvas>()->MatchWidthOrHeight(), 0.0f);
}

}  // namespace
}  // namespace NorixTest
