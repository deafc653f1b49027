// A UI picture: a sprite (or plain colour) drawn over its rect, stretched or nine-sliced, optionally keeping
// the sprite's aspect, and optionally filled only in part (bars, dials).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace Norix {

struct SpriteInfo;

class Image final : public Graphic {
public:
    // Simple stretches the sprite over the rect. Sliced keeps the sprite's catalogued border unstretched
    // (rounded panels, buttons, bars); a sprite without a border draws as Simple.
    enum class ImageType : std::int32_t { Simple = 0, Sliced = 1 };
    enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr std::int32_t kOriginCount[3] = {2, 2, 4};

    Image() : Graphic(true) {}

    // The picture's name, resolved by the renderer; empty draws a plain quad of the colour.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite);

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    // Simple images only: draw the sprite as large as fits in the rect at its own aspect, the rect's pivot
    // staying put (icons in cells of any shape). Needs the sprite's catalogued size.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    // Sliced images only: the drawn border is the sprite's times this (smaller corners on a small button).
    // Values below 0 (and NaN) count as 0.
    float BorderScale() const { return borderScale_; }
    void SetBorderScale(float scale);

    // The shown part, 0 (nothing) to 1 (all); other values are clamped and NaN counts as 0. A sliced image
    // filled horizontally or vertically shortens its rect and keeps its ends (a rounded bar stays rounded);
    // radial fills slice nothing.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    std::int32_t FillOrigin() const { return fillOrigin_; }
    // Origins outside the method's range count as 0.
    void SetFillOrigin(std::int32_t origin);
    // Radial fills only: sweep clockwise from the origin (else counter-clockwise).
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    // The sprite's catalogued size in UI units, or (0, 0) when it is not catalogued (what layouts ask for).
    Vec2 NativeSize(const UiSystem& ui) const;

    void AppendTo(UiDrawList& list, const UiSystem& ui, float alpha) const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    // What one frame's quads share.
    struct Drawing {
        UiDrawList& list;
        const Mat4& toWorld;
        Color color;
    };

    void AppendQuad(const Drawing& drawing, const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uvs) const;
    // A polygon given as fractions of `rect` ((0, 0) its bottom-left), textured the same way.
    void AppendPiece(const Drawing& drawing, const UiRect& rect, const std::array<Vec2, 4>& fractions) const;
    void AppendFilled(const Drawing& drawing, const UiRect& rect) const;
    void AppendRadial(const Drawing& drawing, const UiRect& rect) const;
    void AppendSliced(const Drawing& drawing, UiRect rect, const SpriteInfo& sprite) const;
    // The rect drawn into: the own rect, or the part of it at the sprite's aspect.
    UiRect DrawnRect(const SpriteInfo* sprite) const;

    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    float borderScale_ = 1.0f;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    std::int32_t fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace Norix
