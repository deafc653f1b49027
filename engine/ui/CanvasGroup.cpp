// Group alpha and pointer blocking; the UI applies them while it walks the tree (UiSystem).
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Norix {

CanvasGroup::CanvasGroup() {
    RectTransform::InvalidateLookups();  // rects keep the group on their object
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "alpha", alpha_);
    Field(visitor, "blocksRaycasts", blocksRaycasts_);
    if (visitor.IsReading())
        SetAlpha(alpha_);
}

}  // namespace Norix
