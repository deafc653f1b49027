// One line of text of the UI draw list, already laid out (wrapped and aligned) in screen pixels.
#pragma once

#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/ui/FontStyle.h"

namespace Norix {

struct UiText {
    // UTF-8, one line. It views the label's own laid-out line (or the caller's text): valid until the label
    // changes or is destroyed, so a draw list is used in the frame it was built in.
    std::string_view text;
    Vec2 position{0.0f};  // screen pixels of the start of the baseline (left end), origin bottom-left, y up
    float size = 0.0f;    // font size in pixels (ascent plus descent)
    Color color;          // straight alpha
    FontStyle style = FontStyle::Regular;
    float outlineWidth = 0.0f;  // pixels of outline round the glyphs; 0: none
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec2 shadowOffset{0.0f};  // pixels, x right and y up; drawn when the shadow colour is not transparent
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Norix
