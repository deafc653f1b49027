// The size, safe area and pixel density of the display the UI is drawn on; set by the front end (or a test).
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/ui/UiRect.h"

namespace Norix {

// Wider than tall is landscape; a square screen counts as portrait.
enum class ScreenOrientation : std::int32_t { Portrait = 0, Landscape = 1 };

// Pixels, origin at the bottom-left, y up. One per engine: engine.GetSubsystem<Screen>().
class Screen final : public EngineSubsystem {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 160.0f;

    explicit Screen(Engine& engine);
    ~Screen() override;

    // The current engine's screen.
    static Screen& Current();

    int Width() const { return width_; }
    int Height() const { return height_; }
    ScreenOrientation Orientation() const {
        return width_ > height_ ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    }
    // The part of the screen not covered by notches or rounded corners, in pixels.
    const UiRect& SafeArea() const { return safeArea_; }
    float Dpi() const { return dpi_; }

    // Sizes below one pixel count as one (a minimised window). Resets the safe area to the whole screen.
    void SetSize(int width, int height);
    // Clipped to the screen; an area with a non-finite number is ignored.
    void SetSafeArea(const UiRect& area);
    // Non-positive values are ignored.
    void SetDpi(float dpi);

    // Raised with this screen when its size (and so perhaps its orientation), safe area or density has
    // changed since the last frame: once per frame at most, at the start of the Input stage, before the UI's
    // layout, so what listeners change (a rect fitted to the safe area) is laid out in the same frame.
    Event<const Screen&> ScreenChangedCallback;

private:
    void Change(bool changed);
    void DeliverChanges();

    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    UiRect safeArea_{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    float dpi_ = kDefaultDpi;
    bool changed_ = false;
    Engine& engine_;
    EventToken stageToken_ = 0;
};

}  // namespace Norix
