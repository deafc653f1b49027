// Widths of the four edges of a box, in UI units: nine-slice borders of a sprite, paddings of a layout group.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"

namespace Norix {

struct UiBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    // Left plus right along x (axis 0), bottom plus top along y (axis 1).
    float Along(int axis) const { return axis == 0 ? left + right : bottom + top; }
    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    bool operator==(const UiBorder&) const = default;

    void VisitFields(FieldVisitor& visitor) {
        Field(visitor, "left", left);
        Field(visitor, "bottom", bottom);
        Field(visitor, "right", right);
        Field(visitor, "top", top);
    }
};

}  // namespace Norix
