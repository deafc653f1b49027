// One line of text of the UI draw list, already laid out (wrapped and aligned) in screen pixels.
#pragma once

#include <string>

#include "engine/core/MathTypes.h"

namespace Norix {

struct UiText {
    std::string text;     // UTF-8, one line
    Vec2 position{0.0f};  // screen pixels of the start of the baseline (left end), origin bottom-left, y up
    float size = 0.0f;    // font size in pixels (ascent plus descent)
    Color color;          // straight alpha
};

}  // namespace Norix
