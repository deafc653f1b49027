// A UI picture: a sprite (or plain colour) drawn over its rect, optionally filled only in part (bars, dials).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace Norix {

class Image final : public Graphic {
public:
    enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr std::int32_t kOriginCount[3] = {2, 2, 4};

    Image() : Graphic(true) {}

    // The picture's name, resolved by the renderer; empty draws a plain quad of the colour.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    // The shown part, 0 (nothing) to 1 (all); other values are clamped and NaN counts as 0.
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

    void AppendTo(UiDrawList& list, const UiSystem& ui) const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    // A polygon in the rect's normalised space ((0, 0) bottom-left, (1, 1) top-right).
    struct Piece {
        std::array<Vec2, 4> points;
    };
    void AppendPiece(UiDrawList& list, const Piece& piece) const;
    void AppendRadial(UiDrawList& list) const;

    std::string sprite_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    std::int32_t fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace Norix
