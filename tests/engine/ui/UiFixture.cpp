// Builders and pointer helpers shared by the UI scenario tests.
#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {

using Norix::Vec2;

// Builds UI objects in code, feeds them pointer events and reads back what they draw. The builders
// stack up: a button is an image with one more component, and an image is a rect with one more,
// all on the same scene object. The pointer helpers queue one event and then run a frame, so input
// takes effect before they return. The draw readers build a new list per call and thus show the
// state at that moment.
RectLayout At(Vec2 corner, Vec2 size) {
    return {{0, 0}, {0, 0}, {0, 0}, corner, size};
}

// The engine has to be set up first, because the screen is one of its subsystems. Fixing the size
// here means canvases made later are laid out against 1000 by 2000.
void UiFixture::SetUp() {
    EngineFixture::SetUp();
    GetScreen().SetSize(kWidth, kHeight);
}

Norix::Canvas& UiFixture::MakeCanvas(const std::string& name, Vec2 reference, float match) {
    Norix::SceneObject& object = CreateObject(name);
    object.AddComponent<Norix::RectTransform>();
    auto* canvas = object.AddComponent<Norix::Canvas>();
    canvas->SetReferenceResolution(reference);
    canvas->SetMatchWidthOrHeight(match);
    // Lays out at once, so the canvas already reflects its reference resolution and match value
    // when children are added, without waiting for a frame.
    Ui().UpdateLayout();
    return *canvas;
}

// Creates the object under the parent and overwrites all five layout values. With At({10, 20},
// {30, 40}) in a scale-1 canvas, the rect covers x 10 to 40 and y 20 to 60.
Norix::RectTransform& UiFixture::MakeRect(Norix::Transform& parent, const std::string& name,
                                          const RectLayout& layout) {
    Norix::SceneObject& object = CreateObject(name, &parent);
    auto* rect = object.AddComponent<Norix::RectTransform>();
    rect->SetAnchorMin(layout.anchorMin);
    rect->SetAnchorMax(layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetSizeDelta(layout.sizeDelta);
    rect->SetAnchoredPosition(layout.anchoredPosition);
    return *rect;
}

Norix::Image& UiFixture::MakeImage(Norix::Transform& parent, const std::string& name,
                                   const RectLayout& layout) {
    return *MakeRect(parent, name, layout).GetSceneObject().AddComponent<Norix::Image>();
}

Norix::Button& UiFixture::MakeButton(Norix::Transform& parent, const std::string& name,
                                     const RectLayout& layout) {
    return *MakeImage(parent, name, layout).GetSceneObject().AddComponent<Norix::Button>();
}

// Takes two frames, with press and release at the same point and from the same pointer.
void UiFixture::Tap(Vec2 position, Norix::PointerId pointer) {
    Press(position, pointer);
    Lift(position, pointer);
}

// The pointer stays down after this call until Lift is called with the same id, which lets a test
// hold or drag between frames.
void UiFixture::Press(Vec2 position, Norix::PointerId pointer) {
    GetInput().QueuePointerDown(pointer, position);
    StepFrames(1);
}

void UiFixture::MoveTo(Vec2 position, Norix::PointerId pointer) {
    GetInput().QueuePointerMove(pointer, position);
    StepFrames(1);
}

void UiFixture::Lift(Vec2 position, Norix::PointerId pointer) {
    GetInput().QueuePointerUp(pointer, position);
    StepFrames(1);
}

// Keeps the draw order but leaves out the other primitives, so an index counts quads only and not
// positions in the full list. The quads are copies and outlive the local list.
std::vector<Norix::UiQuad> UiFixture::Quads() {
    Norix::UiDrawList list;
    Ui().BuildDrawList(list);
    std::vector<Norix::UiQuad> quads;
    for (const Norix::UiPrimitive& primitive : list.primitives) {
        if (const auto* quad = std::get_if<Norix::UiQuad>(&primitive))
            quads.push_back(*quad);
    }
    return quads;
}

std::vector<Norix::UiText> UiFixture::Texts() {
    Norix::UiDrawList list;
    Ui().BuildDrawList(list);
    std::vector<Norix::UiText> texts;
    for (const Norix::UiPrimitive& primitive : list.primitives) {
        if (const auto* text = std::get_if<Norix::UiText>(&primitive))
            texts.push_back(*text);
    }
    return texts;
}

}  // namespace NorixTest
