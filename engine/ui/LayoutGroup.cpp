// Sizes along the axis: between each child's minimum and preferred size when the room is short, preferred
// plus a share of the spare room by flexibility when there is more. Across the axis every child gets the
// room there is, up to its preferred size (all of it when flexible).
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CheckedEnumField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

namespace {
// Lays out the active child rects of an object in two steps that share children_ and sizes_.
// LayoutFromContent collects the children with what they ask for and totals it per axis;
// LayoutChildren then turns the group's actual size into an offset and size per child and writes
// them to the rects. The second step relies on the first having run in the same pass, since it
// uses the stored child pointers. Setters only store a value and mark the layout dirty.
const Vec2 kTopLeft{0.0f, 1.0f};

// NaN and infinities become 0, since spacing is summed into the positions and one such value would
// spread to the children after it.
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}
}  // namespace

void LayoutGroup::Changed() {
    LayoutRebuilder::MarkDirty();
}

void LayoutGroup::SetPadding(const UiBorder& padding) {
    padding_ = padding;
    Changed();
}

void LayoutGroup::SetSpacing(float spacing) {
    spacing_ = Finite(spacing);
    Changed();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    childAlignment_ = alignment;
    Changed();
}

void LayoutGroup::SetChildControlSize(int axis, bool control) {
    control_[Index(axis)] = control;
    Changed();
}

void LayoutGroup::SetChildForceExpand(int axis, bool expand) {
    forceExpand_[Index(axis)] = expand;
    Changed();
}

const UiSystem& LayoutGroup::Ui() const {
    if (!ui_)
        ui_ = &GetSceneObject().GetEngine().GetSubsystem<UiSystem>();
    return *ui_;
}

float LayoutGroup::AlignmentAlong(int axis) const {
    return axis == 0 ? AlignmentFromLeft(childAlignment_) : AlignmentFromTop(childAlignment_);
}

LayoutSizes LayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    LayoutSizes sizes;
    if (ChildControlSize(axis)) {
        sizes = LayoutUtility::SizesOf(child, axis, Ui());
    } else {
        // The child keeps its size: with min equal to preferred, its slot cannot shrink.
        sizes.min = sizes.preferred = child.Size()[axis];
    }
    if (ChildForceExpand(axis))
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void LayoutGroup::LayoutFromContent() {
    children_.clear();
    for (const Transform* transform : GetTransform().Children()) {
        SceneObject& object = transform->GetSceneObject();
        RectTransform* rect = object.ActiveInHierarchy() ? object.GetComponent<RectTransform>() : nullptr;
        if (!rect || LayoutUtility::IsIgnored(*rect))
            continue;
        Child child;
        child.rect = rect;
        for (int axis = 0; axis < 2; ++axis)
            child.sizes[axis] = ChildSizes(*rect, axis);
        children_.push_back(child);
    }
    for (int axis = 0; axis < 2; ++axis) {
        LayoutSizes total;
        for (const Child& child : children_) {
            const LayoutSizes& s = child.sizes[axis];
            if (axis == mainAxis_) {
                total.min += s.min;
                total.preferred += s.preferred;
                total.flexible += s.flexible;
            } else {
                total.min = std::max(total.min, s.min);
                total.preferred = std::max(total.preferred, s.preferred);
                total.flexible = std::max(total.flexible, s.flexible);
            }
        }
        // Three children with minimum 30, spacing 5 and padding 10 on both sides ask for 90 + 10 +
        // 20 = 120. The empty check keeps the unsigned size() - 1 from wrapping.
        const float gaps = axis == mainAxis_ && !children_.empty()
                               ? spacing_ * static_cast<float>(children_.size() - 1)
                               : 0.0f;
        const float padding = padding_.Along(axis) + gaps;
        sizes_[axis] = {total.min + padding, total.preferred + padding, total.flexible};
    }
}

void LayoutGroup::LayoutChildren() {
    const RectTransform* own = GetSceneObject().GetComponent<RectTransform>();
    if (!own || children_.empty())
        return;
    const Vec2 size = own->Size();
    PlaceAlongMain(size[mainAxis_]);
    PlaceAcross(1 - mainAxis_, size[1 - mainAxis_]);
    // Written only once both axes are placed: an axis the group does not control is read from the
    // rect's current size, and SetLayoutRect replaces both axes at once.
    for (const Child& child : children_)
        Apply(child);
}

void LayoutGroup::PlaceAlongMain(float size) {
    const int axis = mainAxis_;
    const LayoutSizes total = sizes_[axis];
    // With totals of min 100 and preferred 200, a size of 150 gives 0.5, so a child asking for 40
    // to 80 gets 60. Equal totals use 1, which avoids dividing by zero.
    const float shrink = total.preferred > total.min
                             ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                             : 1.0f;
    const float spare = size - total.preferred;
    // Size 260 against preferred 200 leaves 60; with 3 flexible shares that is 20 each, so a child
    // with 2 gets 40 on top.
    const float perFlexible = spare > 0.0f && total.flexible > 0.0f ? spare / total.flexible : 0.0f;
    float position = PaddingStart(axis);
    // Flexible children use up the spare room, so alignment shifts the row only when there are
    // none.
    if (total.flexible <= 0.0f && spare > 0.0f)
        position += spare * AlignmentAlong(axis);
    for (Child& child : children_) {
        const LayoutSizes& s = child.sizes[axis];
        const float slot = s.min + (s.preferred - s.min) * shrink + s.flexible * perFlexible;
        child.size[axis] = ChildControlSize(axis) ? slot : child.rect->Size()[axis];
        child.offset[axis] = position + (slot - child.size[axis]) * AlignmentAlong(axis);
        position += slot + spacing_;
    }
}

void LayoutGroup::PlaceAcross(int axis, float size) {
    const float inner = size - padding_.Along(axis);
    for (Child& child : children_) {
        const LayoutSizes& s = child.sizes[axis];
        // Flexible children may take all of inner, others stop at preferred. The minimum wins even
        // when it is larger than inner, and the max keeps the clamp's bounds in order.
        const float wanted = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
        child.size[axis] = ChildControlSize(axis) ? wanted : child.rect->Size()[axis];
        const float start = PaddingStart(axis) + (inner - wanted) * AlignmentAlong(axis);
        child.offset[axis] = start + (wanted - child.size[axis]) * AlignmentAlong(axis);
    }
}

void LayoutGroup::Apply(const Child& child) const {
    const Vec2 pivot = child.rect->Pivot();
    // The anchored position is that of the pivot, with y up: offset (10, 20), size (100, 40) and
    // pivot (0.5, 0.5) give (60, -40). With both anchors on one point, sizeDelta is the size
    // itself.
    const Vec2 position{child.offset.x + pivot.x * child.size.x,
                        -child.offset.y - (1.0f - pivot.y) * child.size.y};
    child.rect->SetLayoutRect(kTopLeft, kTopLeft, position, child.size);
}

void LayoutGroup::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "padding", padding_);
    Field(visitor, "spacing", spacing_);
    CheckedEnumField(visitor, "childAlignment", childAlignment_, Alignment::LowerRight);
    Field(visitor, "childControlWidth", control_[0]);
    Field(visitor, "childControlHeight", control_[1]);
    Field(visitor, "childForceExpandWidth", forceExpand_[0]);
    Field(visitor, "childForceExpandHeight", forceExpand_[1]);
    if (visitor.IsReading()) {
        spacing_ = Finite(spacing_);
        Changed();
    }
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Enable(*this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Disable(*this);
}

}  // namespace Norix
