// Screen size, safe area and density, kept sane whatever the front end reports.
#include "engine/ui/Screen.h"

#include <algorithm>

namespace Norix {

Screen::Screen(Engine& /*engine*/) {}

Screen& Screen::Current() {
    return Engine::Current().GetSubsystem<Screen>();
}

void Screen::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    safeArea_ = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetSafeArea(const UiRect& area) {
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    const float x0 = std::clamp(area.x, 0.0f, w);
    const float y0 = std::clamp(area.y, 0.0f, h);
    const float x1 = std::clamp(area.x + std::max(0.0f, area.width), x0, w);
    const float y1 = std::clamp(area.y + std::max(0.0f, area.height), y0, h);
    safeArea_ = {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0.0f)
        dpi_ = dpi;
}

}  // namespace Norix
