// The UI of one frame as a flat list of 2D primitives in screen pixels, in drawing order (back to front).
#pragma once

#include <variant>
#include <vector>

#include "engine/ui/UiQuad.h"
#include "engine/ui/UiText.h"

namespace Norix {

using UiPrimitive = std::variant<UiQuad, UiText>;

// Built by UiSystem::BuildDrawList from the enabled canvases (lowest sorting order first, then in hierarchy
// order: a parent before its children, children in sibling order). Draw with alpha blending, no depth test.
struct UiDrawList {
    std::vector<UiPrimitive> primitives;

    void Clear() { primitives.clear(); }
    bool Empty() const { return primitives.empty(); }
};

}  // namespace Norix
