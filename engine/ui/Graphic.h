// The base of UI components that draw (images, text labels): colour, tint, raycast target flag.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

namespace Norix {

class FieldVisitor;
class RectTransform;
class UiSystem;

class Graphic : public Component {
public:
    // The colour set by data or code (tweens fade its alpha).
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // A multiplier set by a Button for its press state; not saved.
    Color Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // The colour drawn: colour times tint.
    Color DrawColor() const;

    // Whether pointers hit it (and stop there).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The RectTransform of the scene object, or null when it has none (then nothing is drawn or hit).
    RectTransform* Rect() const;
    // Whether a screen pixel lies in its rect (rotation and scale applied).
    bool Contains(Vec2 position) const;

    // Appends this graphic's primitives in screen pixels, their alpha times `alpha` (the canvas groups above
    // it); the rect is laid out already.
    virtual void AppendTo(UiDrawList& list, const UiSystem& ui, float alpha) const = 0;

protected:
    explicit Graphic(bool raycastTarget);
    // The shared fields, for subclasses' VisitFields.
    void VisitGraphicFields(FieldVisitor& visitor);

private:
    Color color_;
    Color tint_;
    bool raycastTarget_;
    mutable Ref<RectTransform> rect_;  // looked up again when the UI's shape changes
    mutable std::uint64_t rectGeneration_ = 0;
};

}  // namespace Norix
