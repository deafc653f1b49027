// Screen size, safe area and density, kept sane whatever the front end reports; changes are gathered and told
// once, at the next frame's Input stage.
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutRebuilder.h"

namespace Norix {

// Created before the UI (which asks for it), so its stage handler runs before the layout's.
Screen::Screen(Engine& engine) : engine_(engine) {
    stageToken_ = engine.AddStageHandler(FrameStage::Input, [this](float) { DeliverChanges(); });
}

Screen::~Screen() {
    engine_.RemoveStageHandler(FrameStage::Input, stageToken_);
}

Screen& Screen::Current() {
    return Engine::Current().GetSubsystem<Screen>();
}

void Screen::Change(bool changed) {
    if (!changed)
        return;
    changed_ = true;
    LayoutRebuilder::MarkDirty();
}

void Screen::SetSize(int width, int height) {
    const int w = std::max(1, width);
    const int h = std::max(1, height);
    const UiRect whole{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    Change(w != width_ || h != height_ || !(safeArea_ == whole));
    width_ = w;
    height_ = h;
    safeArea_ = whole;
}

void Screen::SetSafeArea(const UiRect& area) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height))
        return;
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    const float x0 = std::clamp(area.x, 0.0f, w);
    const float y0 = std::clamp(area.y, 0.0f, h);
    const float x1 = std::clamp(area.x + std::max(0.0f, area.width), x0, w);
    const float y1 = std::clamp(area.y + std::max(0.0f, area.height), y0, h);
    const UiRect clipped{x0, y0, x1 - x0, y1 - y0};
    Change(!(clipped == safeArea_));
    safeArea_ = clipped;
}

void Screen::SetDpi(float dpi) {
    if (!(dpi > 0.0f))
        return;
    Change(dpi != dpi_);
    dpi_ = dpi;
}

void Screen::DeliverChanges() {
    if (!changed_)
        return;
    changed_ = false;
    ScreenChangedCallback.Invoke(*this);
}

}  // namespace Norix
