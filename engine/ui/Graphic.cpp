// Colour, tint and hit testing shared by everything the UI draws.
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Norix {

namespace {
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

Graphic::Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {
    RectTransform::InvalidateLookups();  // rects keep the graphics on their object
}

Color Graphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::Rect() const {
    const std::uint64_t generation = RectTransform::LookupGeneration();
    if (rectGeneration_ != generation) {
        rectGeneration_ = generation;
        rect_ = GetSceneObject().GetComponent<RectTransform>();
    }
    return rect_.Get();
}

bool Graphic::Contains(Vec2 position) const {
    const RectTransform* rect = Rect();
    if (!rect)
        return false;
    const std::array<Vec2, 4> c = rect->GetWorldCorners();
    // Inside a convex quad: on the same side of all four edges; a flattened quad (scale 0) holds nothing.
    const float area = Cross(c[1] - c[0], c[2] - c[0]) + Cross(c[2] - c[0], c[3] - c[0]);
    if (!(std::abs(area) > 1e-6f))
        return false;
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i) {
        if (sign * Cross(c[(i + 1) % 4] - c[i], position - c[i]) < 0.0f)
            return false;
    }
    return true;
}

void Graphic::VisitGraphicFields(FieldVisitor& visitor) {
    Field(visitor, "color", color_);
    Field(visitor, "raycastTarget", raycastTarget_);
}

}  // namespace Norix
