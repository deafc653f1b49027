// One textured or plain quad of the UI draw list, already in screen pixels.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/MathTypes.h"

namespace Norix {

// Corners are a convex polygon in order (bottom-left, bottom-right, top-right, top-left for an upright
// image); a triangle repeats its last corner. Draw as triangles (0, 1, 2) and (0, 2, 3) without face culling.
struct UiQuad {
    std::array<Vec2, 4> corners{};  // screen pixels, origin bottom-left, y up
    std::array<Vec2, 4> uvs{};  // texture coordinates of the sprite, (0, 0) its bottom-left, (1, 1) top-right
    Color color;                // multiplies the texture; straight (not premultiplied) alpha
    // Name of the picture; empty: a plain coloured quad. It views the image's own name (or the caller's
    // text): valid until the image changes or is destroyed.
    std::string_view sprite;
};

}  // namespace Norix
