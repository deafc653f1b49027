// Image geometry: the whole rect, or the filled part of it (a shorter quad, or up to four radial pieces).
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CheckedEnumField.h"
#include "engine/ui/RectTransform.h"

namespace Norix {

namespace {
// Start directions of the radial origins (bottom, right, top, left), in degrees counter-clockwise from +x.
constexpr float kRadialStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};

// The point of the unit square's border in direction `degrees` seen from its centre.
Vec2 SquareBorderPoint(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec2 direction{std::cos(radians), std::sin(radians)};
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return Vec2(0.5f) + direction * reach;
}
}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetFillOrigin(fillOrigin_);
}

void Image::SetFillOrigin(std::int32_t origin) {
    const std::int32_t count = kOriginCount[static_cast<int>(fillMethod_)];
    fillOrigin_ = origin >= 0 && origin < count ? origin : 0;
}

void Image::AppendTo(UiDrawList& list, const UiSystem& /*ui*/) const {
    if (!Rect() || DrawColor().a <= 0.0f || fillAmount_ <= 0.0f)
        return;
    const float f = fillAmount_;
    if (f >= 1.0f) {
        AppendPiece(list, {{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}});
        return;
    }
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            const float from = fillOrigin_ == 0 ? 0.0f : 1.0f - f;
            AppendPiece(list, {{Vec2(from, 0), Vec2(from + f, 0), Vec2(from + f, 1), Vec2(from, 1)}});
            break;
        }
        case FillMethod::Vertical: {
            const float from = fillOrigin_ == 0 ? 0.0f : 1.0f - f;
            AppendPiece(list, {{Vec2(0, from), Vec2(1, from), Vec2(1, from + f), Vec2(0, from + f)}});
            break;
        }
        case FillMethod::Radial360:
            AppendRadial(list);
            break;
    }
}

void Image::AppendRadial(UiDrawList& list) const {
    // The sweep, cut at the square's axes: each quarter is the centre, the border from the quarter's start,
    // the corner half-way when the sweep passes it, and the border at the quarter's (or the sweep's) end.
    const float sweep = fillAmount_ * 360.0f;
    const float start = kRadialStart[fillOrigin_];
    const float turn = fillClockwise_ ? -1.0f : 1.0f;
    const auto at = [&](float swept) { return SquareBorderPoint(start + turn * swept); };
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float from = 90.0f * static_cast<float>(quarter);
        if (from >= sweep)
            break;
        const float to = std::min(from + 90.0f, sweep);
        const Vec2 end = at(to);
        Piece piece{{Vec2(0.5f), at(from), end, end}};
        if (from + 45.0f < to)
            piece.points[2] = at(from + 45.0f);
        AppendPiece(list, piece);
    }
}

void Image::AppendPiece(UiDrawList& list, const Piece& piece) const {
    const UiRect rect = Rect()->GetRect();
    const Transform& transform = GetTransform();
    UiQuad quad;
    for (int i = 0; i < 4; ++i) {
        const Vec2 local = rect.Min() + piece.points[i] * rect.Size();
        const Vec3 world = transform.TransformPoint({local.x, local.y, 0.0f});
        quad.corners[i] = {world.x, world.y};
        quad.uvs[i] = piece.points[i];
    }
    quad.color = DrawColor();
    quad.sprite = sprite_;
    list.primitives.emplace_back(std::move(quad));
}

void Image::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "sprite", sprite_);
    VisitGraphicFields(visitor);
    Field(visitor, "fillAmount", fillAmount_);
    CheckedEnumField(visitor, "fillMethod", fillMethod_, FillMethod::Radial360);
    Field(visitor, "fillOrigin", fillOrigin_);
    Field(visitor, "fillClockwise", fillClockwise_);
    if (visitor.IsReading()) {
        SetFillAmount(fillAmount_);
        SetFillOrigin(fillOrigin_);
    }
}

}  // namespace Norix
