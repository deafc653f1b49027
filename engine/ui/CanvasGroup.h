// Fades a whole UI subtree and can let pointers through it: a screen fading in, an overlay that only shows.
#pragma once

#include "engine/core/Component.h"

namespace Norix {

class FieldVisitor;

class CanvasGroup final : public Component {
public:
    CanvasGroup();

    // Multiplies the alpha of every graphic on this object and below (groups inside groups multiply);
    // clamped to 0..1, NaN counts as 0.
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // When false, pointers pass through the graphics of the subtree as if they were not raycast targets.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    float alpha_ = 1.0f;
    bool blocksRaycasts_ = true;
};

}  // namespace Norix
