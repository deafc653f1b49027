// Image geometry in the rect's local units, then to screen pixels: the whole rect, the filled part of it (a
// shorter quad, or up to four radial pieces), or nine slices of a bordered sprite.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CheckedEnumField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

namespace {
// Start directions of the radial origins (bottom, right, top, left), in degrees counter-clockwise from +x.
constexpr float kRadialStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
// Corners run counter-clockwise from the lower left, the order the other pieces start from too.
// They serve both as fractions of the rect and as uvs.
const std::array<Vec2, 4> kWhole{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};

// The point of the unit square's border in direction `degrees` seen from its centre.
Vec2 SquareBorderPoint(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec2 direction{std::cos(radians), std::sin(radians)};
    // Stretches the unit direction until its larger component is 0.5, which is where it meets the
    // border. At 45 degrees both components are about 0.707, so the reach is 0.707 and the point
    // is the corner (1, 1); at 0 degrees it is (1, 0.5).
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return Vec2(0.5f) + direction * reach;
}

// The part of `rect` a horizontal or vertical fill of `amount` shows, from the origin's side.
UiRect Shortened(UiRect rect, int axis, std::int32_t origin, float amount) {
    float& start = axis == 0 ? rect.x : rect.y;
    float& length = axis == 0 ? rect.width : rect.height;
    const float shown = length * amount;
    // Filling from the far side moves the start and keeps the far end fixed: a length of 100
    // filled to 0.3 shows 30 units, beginning 70 further on.
    if (origin != 0)
        start += length - shown;
    length = shown;
    return rect;
}
}  // namespace

void Image::SetSprite(std::string sprite) {
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    LayoutRebuilder::MarkDirty();  // layouts may ask for the sprite's size
}

void Image::SetBorderScale(float scale) {
    // The comparison is false for NaN as well, so both NaN and negative scales become 0.
    borderScale_ = scale > 0.0f ? scale : 0.0f;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    // The number of origins depends on the method, so the current origin is checked again and
    // falls back to 0 if the new method lacks it.
    SetFillOrigin(fillOrigin_);
}

void Image::SetFillOrigin(std::int32_t origin) {
    const std::int32_t count = kOriginCount[static_cast<int>(fillMethod_)];
    // AppendRadial indexes its start table with this value unchecked, so it has to stay in range.
    fillOrigin_ = origin >= 0 && origin < count ? origin : 0;
}

Vec2 Image::NativeSize(const UiSystem& ui) const {
    const SpriteInfo* info = sprite_.empty() ? nullptr : ui.Sprites().Find(sprite_);
    return info ? info->size : Vec2(0.0f);
}

UiRect Image::DrawnRect(const SpriteInfo* sprite) const {
    // Needs a RectTransform; AppendTo returns before this when there is none.
    const RectTransform& rectTransform = *Rect();
    UiRect rect = rectTransform.GetRect();
    if (!preserveAspect_ || !sprite || type_ != ImageType::Simple || !(rect.width > 0.0f) || !(rect.height > 0.0f))
        return rect;
    const float aspect = sprite->size.x / sprite->size.y;
    const Vec2 pivot = rectTransform.Pivot();
    // The spare length is shared out by the pivot, so the pivot point stays put. A square sprite
    // in a 200x100 rect is drawn 100 wide, and with a pivot of 0.5 it moves 50 to the right.
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    } else {
        const float height = rect.width / aspect;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    return rect;
}

void Image::AppendTo(UiDrawList& list, const UiSystem& ui, float alpha) const {
    if (!Rect() || fillAmount_ <= 0.0f)
        return;
    Color color = DrawColor();
    color.a *= alpha;
    if (color.a <= 0.0f)
        return;
    const SpriteInfo* sprite = sprite_.empty() ? nullptr : ui.Sprites().Find(sprite_);
    const Drawing drawing{list, GetTransform().LocalToWorld(), color};
    // Slicing can only shorten a rect along one axis, so a partial radial fill of a sliced image
    // is drawn by AppendFilled as an unsliced sprite. At full fill the method no longer matters
    // and the slices are used.
    const bool radialPart = fillMethod_ == FillMethod::Radial360 && fillAmount_ < 1.0f;
    if (type_ == ImageType::Sliced && sprite && !sprite->border.IsZero() && !radialPart) {
        AppendSliced(drawing, Rect()->GetRect(), *sprite);
        return;
    }
    AppendFilled(drawing, DrawnRect(sprite));
}

void Image::AppendFilled(const Drawing& drawing, const UiRect& rect) const {
    const float f = fillAmount_;
    if (f >= 1.0f) {
        AppendPiece(drawing, rect, kWhole);
        return;
    }
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            // The same fractions cut the rect and the uvs, so the sprite is uncovered rather than
            // squeezed. An amount of 0.25 from the far side covers 0.75 to 1.
            const float from = fillOrigin_ == 0 ? 0.0f : 1.0f - f;
            AppendPiece(drawing, rect, {Vec2(from, 0), Vec2(from + f, 0), Vec2(from + f, 1), Vec2(from, 1)});
            break;
        }
        case FillMethod::Vertical: {
            const float from = fillOrigin_ == 0 ? 0.0f : 1.0f - f;
            AppendPiece(drawing, rect, {Vec2(0, from), Vec2(1, from), Vec2(1, from + f), Vec2(0, from + f)});
            break;
        }
        case FillMethod::Radial360:
            AppendRadial(drawing, rect);
            break;
    }
}

void Image::AppendRadial(const Drawing& drawing, const UiRect& rect) const {
    // The sweep, cut at the square's axes: each quarter is the centre, the border from the quarter's start,
    // the corner half-way when the sweep passes it, and the border at the quarter's (or the sweep's) end.
    const float sweep = fillAmount_ * 360.0f;
    const float start = kRadialStart[fillOrigin_];
    // Angles grow counter-clockwise, so a clockwise sweep counts them down.
    const float turn = fillClockwise_ ? -1.0f : 1.0f;
    const auto at = [&](float swept) { return SquareBorderPoint(start + turn * swept); };
    // An amount of 0.4 sweeps 144 degrees: one full quarter, then a piece from 90 to 144, and the
    // loop stops at 180.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float from = 90.0f * static_cast<float>(quarter);
        if (from >= sweep)
            break;
        const float to = std::min(from + 90.0f, sweep);
        const Vec2 end = at(to);
        // Until a corner is needed the end point is stored twice, which folds the quad into a
        // triangle.
        std::array<Vec2, 4> piece{Vec2(0.5f), at(from), end, end};
        // Every start is a multiple of 90 degrees, so half-way through a quarter lies a corner of
        // the square. Without this point a straight edge would cut that corner off.
        if (from + 45.0f < to)
            piece[2] = at(from + 45.0f);
        AppendPiece(drawing, rect, piece);
    }
}

void Image::AppendSliced(const Drawing& drawing, UiRect rect, const SpriteInfo& sprite) const {
    // Shortened before slicing, so a partly filled bar keeps the borders at both of its ends
    // instead of having one cut away.
    if (fillAmount_ < 1.0f)
        rect = Shortened(rect, fillMethod_ == FillMethod::Horizontal ? 0 : 1, fillOrigin_, fillAmount_);
    const UiBorder& border = sprite.border;
    // Per axis: the four edges of the slices in local units and in uvs.
    float edge[2][4];
    float uv[2][4];
    for (int axis = 0; axis < 2; ++axis) {
        const float low = axis == 0 ? border.left : border.bottom;
        const float high = axis == 0 ? border.right : border.top;
        const float start = rect.Min()[axis];
        const float length = rect.Size()[axis];
        float drawnLow = low * borderScale_;
        float drawnHigh = high * borderScale_;
        if (drawnLow + drawnHigh > length) {  // too small for its ends: shrink them alike
            // Borders of 20 and 20 in a length of 30 are scaled by 0.75 to 15 each, leaving no
            // middle. Without this the slices would overlap.
            const float fit = length / (drawnLow + drawnHigh);
            drawnLow *= fit;
            drawnHigh *= fit;
        }
        const float size = sprite.size[axis];
        const float edges[4] = {start, start + drawnLow, start + length - drawnHigh, start + length};
        // The uvs use the sprite's own border, not the drawn one: a border of 16 on a 64-wide
        // sprite ends at 0.25 whatever the border scale or shrinking.
        const float uvs[4] = {0.0f, low / size, 1.0f - high / size, 1.0f};
        std::copy(edges, edges + 4, edge[axis]);
        std::copy(uvs, uvs + 4, uv[axis]);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = edge[0][column], x1 = edge[0][column + 1];
            const float y0 = edge[1][row], y1 = edge[1][row + 1];
            // Skips slices with no area, such as the edges of a sprite bordered on one side only
            // or a middle squeezed to nothing.
            if (!(x1 > x0) || !(y1 > y0))
                continue;
            const float u0 = uv[0][column], u1 = uv[0][column + 1];
            const float v0 = uv[1][row], v1 = uv[1][row + 1];
            AppendQuad(drawing, {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)},
                       {Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1), Vec2(u0, v1)});
        }
    }
}

void Image::AppendPiece(const Drawing& drawing, const UiRect& rect, const std::array<Vec2, 4>& fractions) const {
    std::array<Vec2, 4> local{};
    for (int i = 0; i < 4; ++i)
        local[i] = rect.Min() + fractions[i] * rect.Size();
    AppendQuad(drawing, local, fractions);
}

void Image::AppendQuad(const Drawing& drawing, const std::array<Vec2, 4>& local,
                       const std::array<Vec2, 4>& uvs) const {
    UiQuad quad;
    for (int i = 0; i < 4; ++i) {
        // The w of 1 makes the matrix apply its translation as well as rotation and scale.
        const Vec4 world = drawing.toWorld * Vec4(local[i].x, local[i].y, 0.0f, 1.0f);
        quad.corners[i] = {world.x, world.y};
    }
    quad.uvs = uvs;
    quad.color = drawing.color;
    quad.sprite = sprite_;
    drawing.list.primitives.emplace_back(quad);
}

void Image::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "sprite", sprite_);
    VisitGraphicFields(visitor);
    CheckedEnumField(visitor, "type", type_, ImageType::Sliced);
    Field(visitor, "preserveAspect", preserveAspect_);
    Field(visitor, "borderScale", borderScale_);
    Field(visitor, "fillAmount", fillAmount_);
    CheckedEnumField(visitor, "fillMethod", fillMethod_, FillMethod::Radial360);
    Field(visitor, "fillOrigin", fillOrigin_);
    Field(visitor, "fillClockwise", fillClockwise_);
    // Reading fills the fields directly, so the setters run on them to restore their ranges. The
    // origin is checked only once the fill method has been read, since its limit depends on that
    // method.
    if (visitor.IsReading()) {
        SetBorderScale(borderScale_);
        SetFillAmount(fillAmount_);
        SetFillOrigin(fillOrigin_);
        LayoutRebuilder::MarkDirty();
    }
}

}  // namespace Norix
