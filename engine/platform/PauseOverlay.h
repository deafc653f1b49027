// The pause screen the front ends draw over the frame while the application is paused: the frame shaded, and
// "PAUSED" in bold outlined text with "Tap to resume" below it, centred.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/platform/FontLoader.h"

namespace Norix {

struct UiDrawList;

class PauseOverlay {
public:
    // Into `overlay`, for a screen of `size` pixels; the shade alone without a regular font.
    static void Build(const FontLoader::Fonts& fonts, Vec2 size, UiDrawList& overlay);
};

}  // namespace Norix
