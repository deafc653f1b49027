// Every change marks the layout dirty; NaN counts as unset.
#include "engine/ui/LayoutElement.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Norix {

namespace {
// Stores the layout overrides of one object, width at index 0 and height at index 1, and marks the
// layout dirty on changes. Each size setter goes through Change, which turns NaN into kUnset
// before storing, and reading fields applies the same rule afterwards. Enabling and disabling mark
// too, because LayoutUtility skips a disabled element.
float Sane(float value) {
    return std::isnan(value) ? LayoutElement::kUnset : value;
}
}  // namespace

void LayoutElement::SetIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
    LayoutRebuilder::MarkDirty();
}

void LayoutElement::Change(float& member, float value) {
    member = Sane(value);
    LayoutRebuilder::MarkDirty();
}

void LayoutElement::SetMinSize(int axis, float size) {
    Change(min_[Index(axis)], size);
}

void LayoutElement::SetPreferredSize(int axis, float size) {
    Change(preferred_[Index(axis)], size);
}

void LayoutElement::SetFlexibleSize(int axis, float size) {
    Change(flexible_[Index(axis)], size);
}

void LayoutElement::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "ignoreLayout", ignoreLayout_);
    Field(visitor, "minWidth", min_[0]);
    Field(visitor, "minHeight", min_[1]);
    Field(visitor, "preferredWidth", preferred_[0]);
    Field(visitor, "preferredHeight", preferred_[1]);
    Field(visitor, "flexibleWidth", flexible_[0]);
    Field(visitor, "flexibleHeight", flexible_[1]);
    // Field fills the members directly, past Change, so the NaN rule and the dirty mark are
    // repeated here; writing out changes nothing and needs neither.
    if (visitor.IsReading()) {
        for (float* value : {&min_[0], &min_[1], &preferred_[0], &preferred_[1], &flexible_[0], &flexible_[1]})
            *value = Sane(*value);
        LayoutRebuilder::MarkDirty();
    }
}

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkDirty();
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkDirty();
}

}  // namespace Norix
