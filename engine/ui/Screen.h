// The size, safe area and pixel density of the display the UI is drawn on; set by the front end (or a test).
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/UiRect.h"

namespace Norix {

// Pixels, origin at the bottom-left, y up. One per engine: engine.GetSubsystem<Screen>().
class Screen final : public EngineSubsystem {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 160.0f;

    explicit Screen(Engine& engine);

    // The current engine's screen.
    static Screen& Current();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The part of the screen not covered by notches or rounded corners, in pixels.
    const UiRect& SafeArea() const { return safeArea_; }
    float Dpi() const { return dpi_; }

    // Sizes below one pixel count as one (a minimised window). Resets the safe area to the whole screen.
    void SetSize(int width, int height);
    // Clipped to the screen.
    void SetSafeArea(const UiRect& area);
    // Non-positive values are ignored.
    void SetDpi(float dpi);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    UiRect safeArea_{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    float dpi_ = kDefaultDpi;
};

}  // namespace Norix
