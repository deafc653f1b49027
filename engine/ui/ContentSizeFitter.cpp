// The width is fitted before the height, so a wrapping text's height follows its new width.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CheckedEnumField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

// Resizes the object's own rect to the minimum or preferred size its content reports, separately
// for width and height. Changing a fit, or reading one from data, only marks the layout dirty; the
// resizing happens in LayoutFromContent, which needs a RectTransform on the same object and does
// nothing without one.
void ContentSizeFitter::SetFit(int axis, FitMode mode) {
    fit_[axis == 0 ? 0 : 1] = mode;
    LayoutRebuilder::MarkDirty();
}

void ContentSizeFitter::LayoutFromContent() {
    RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
    if (!rect)
        return;
    const UiSystem& ui = GetSceneObject().GetEngine().GetSubsystem<UiSystem>();
    for (int axis = 0; axis < 2; ++axis) {
        if (fit_[axis] == FitMode::Unconstrained)
            continue;
        // Measured inside the loop rather than for both axes up front, so the height query already
        // sees the width set in the previous pass.
        const LayoutSizes sizes = LayoutUtility::SizesOf(*rect, axis, ui);
        rect->SetSizeWithCurrentAnchors(axis, fit_[axis] == FitMode::MinSize ? sizes.min : sizes.preferred);
    }
}

void ContentSizeFitter::VisitFields(FieldVisitor& visitor) {
    CheckedEnumField(visitor, "horizontalFit", fit_[0], FitMode::PreferredSize);
    CheckedEnumField(visitor, "verticalFit", fit_[1], FitMode::PreferredSize);
    if (visitor.IsReading())
        LayoutRebuilder::MarkDirty();
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Enable(*this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Disable(*this);
}

}  // namespace Norix
