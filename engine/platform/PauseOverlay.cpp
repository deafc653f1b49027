// Sized by the screen's shorter side, so a wide window does not get a banner-sized word.
#include "engine/platform/PauseOverlay.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/ui/UiDrawList.h"

namespace Norix {

void PauseOverlay::Build(const FontLoader::Fonts& fonts, Vec2 size, UiDrawList& overlay) {
    UiQuad shade;
    shade.corners = {Vec2(0.0f), Vec2(size.x, 0.0f), size, Vec2(0.0f, size.y)};
    shade.color = Color{0.0f, 0.0f, 0.0f, 0.5f};
    // The shade goes in first, ahead of the text, and needs no font.
    overlay.primitives.emplace_back(shade);
    if (!fonts.regular)
        return;
    const auto centred = [&](const char* text, float fontSize, FontStyle style, float y) {
        // Bold text falls back to the regular font when no bold one is loaded. The width is
        // measured with the chosen font, since centring depends on it.
        const Font& font = style == FontStyle::Bold && fonts.bold ? *fonts.bold : *fonts.regular;
        const float width = font.MeasureWidth(text, fontSize);
        UiText line{text, Vec2((size.x - width) * 0.5f, y), fontSize, Color{}, style};
        line.outlineWidth = fontSize * 0.06f;
        line.outlineColor = Color{0.122f, 0.165f, 0.267f, 1.0f};
        overlay.primitives.emplace_back(line);
    };
    // A 1080 by 1920 screen gives 108 pixels, with the smaller line at 48.6 and 108 lower. Below
    // 160 pixels on the shorter side the size stays at 16.
    const float fontSize = std::max(16.0f, std::min(size.x, size.y) * 0.1f);
    centred("PAUSED", fontSize, FontStyle::Bold, size.y * 0.5f);
    centred("Tap to resume", fontSize * 0.45f, FontStyle::Regular, size.y * 0.5f - fontSize);
}

}  // namespace Norix
