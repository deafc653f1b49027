// Scenario fixture for UI tests: a screen of known size, a canvas, helpers to build rects, images and
// buttons, and helpers to feed pointers as a front end would.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace NorixTest {

// Where a rect sits in its parent.
struct RectLayout {
    Norix::Vec2 anchorMin{0.5f, 0.5f};
    Norix::Vec2 anchorMax{0.5f, 0.5f};
    Norix::Vec2 pivot{0.5f, 0.5f};
    Norix::Vec2 anchoredPosition{0.0f, 0.0f};
    Norix::Vec2 sizeDelta{100.0f, 100.0f};
};

// A rect of `size` whose bottom-left corner is at `corner` in a scale-1 canvas (anchors and pivot
// bottom-left).
RectLayout At(Norix::Vec2 corner, Norix::Vec2 size);

class UiFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 2000;

    void SetUp() override;

    Norix::Screen& GetScreen() { return GetEngine().GetSubsystem<Norix::Screen>(); }
    Norix::Input& GetInput() { return GetEngine().GetSubsystem<Norix::Input>(); }
    Norix::UiSystem& Ui() { return GetEngine().GetSubsystem<Norix::UiSystem>(); }

    // A root canvas whose reference resolution is the screen's (scale 1) unless told otherwise.
    Norix::Canvas& MakeCanvas(const std::string& name = "Canvas",
                              Norix::Vec2 reference = {static_cast<float>(kWidth),
                                                       static_cast<float>(kHeight)},
                              float match = 0.5f);
    Norix::RectTransform& MakeRect(Norix::Transform& parent, const std::string& name,
                                   const RectLayout& layout);
    Norix::Image& MakeImage(Norix::Transform& parent, const std::string& name, const RectLayout& layout);
    Norix::Button& MakeButton(Norix::Transform& parent, const std::string& name, const RectLayout& layout);

    // Feeds a press and a release (one frame each) as a front end would.
    void Tap(Norix::Vec2 position, Norix::PointerId pointer = 1);
    void Press(Norix::Vec2 position, Norix::PointerId pointer = 1);
    void MoveTo(Norix::Vec2 position, Norix::PointerId pointer = 1);
    void Lift(Norix::Vec2 position, Norix::PointerId pointer = 1);

    std::vector<Norix::UiQuad> Quads();
    std::vector<Norix::UiText> Texts();
};

}  // namespace NorixTest
