// What the UI knows of a picture without loading it: its size in UI units and its nine-slice border.
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UiBorder.h"

namespace Norix {

struct SpriteInfo {
    std::string name;     // as images name it ("ui/panel")
    Vec2 size{0.0f};      // UI units (reference pixels) at its natural size; the picture file may be denser
    UiBorder border;      // UI units kept unstretched by sliced images; zero: no slicing

    void VisitFields(FieldVisitor& visitor) {
        Field(visitor, "name", name);
        Field(visitor, "size", size);
        Field(visitor, "border", border);
    }
};

}  // namespace Norix
