// The root of a UI tree: scales a reference resolution to the screen and orders its tree among the others.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Norix {

class FieldVisitor;
class Screen;

class Canvas final : public Component {
public:
    // How the reference resolution meets the screen. MatchWidthOrHeight blends the width and height ratios by
    // the match factor; Expand takes the smaller ratio, so the whole reference layout stays on screen whatever
    // the aspect (a tall phone gains height, a landscape screen width); Shrink takes the larger one.
    enum class ScreenMatchMode : std::int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    Canvas();

    // The layout size the UI was designed for, in reference pixels.
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution);
    ScreenMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(ScreenMatchMode mode);
    // In MatchWidthOrHeight: 0 scales by the width ratio, 1 by the height ratio, between: a blend in log space.
    // Clamped to 0..1.
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    // Higher orders draw on top and take pointers first.
    std::int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }

    // Screen pixels per reference pixel for the current screen; 1 when the reference resolution is unusable.
    float ScaleFactor() const;
    // The canvas rect's size in reference pixels (the screen divided by the scale factor).
    Vec2 CanvasSize() const;
    // No enabled Canvas above it: it is drawn as a tree of its own.
    bool IsRoot() const;
    // A root canvas puts its scene object at the screen's centre, unrotated, scaled by the scale factor.
    void ApplyLayout();

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The engine's screen, which outlives every component.
    const Screen& GetScreen() const;

    mutable const Screen* screen_ = nullptr;
    Vec2 referenceResolution_{1080.0f, 1920.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.5f;
    std::int32_t sortingOrder_ = 0;
};

}  // namespace Norix
