// The base of the horizontal and vertical layout groups: places the active children of its object one after
// another along its axis, inside a padding, with spacing between them and an alignment for what is left over;
// optionally it sizes them from what they ask for (LayoutUtility) and shares out the spare room.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/UiBorder.h"

namespace Norix {

class FieldVisitor;
class RectTransform;
class UiSystem;

class LayoutGroup : public Component, public LayoutController {
public:
    // UI units between the group's rect and its children.
    const UiBorder& Padding() const { return padding_; }
    void SetPadding(const UiBorder& padding);
    // UI units between two children along the axis.
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    // Where the children sit when they need less room than there is.
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment);
    // Along axis 0 (width) or 1 (height): the group sets the children's sizes from what they ask for;
    // otherwise they keep their own.
    bool ChildControlSize(int axis) const { return control_[Index(axis)]; }
    void SetChildControlSize(int axis, bool control);
    // Children count as flexible (at least 1) along the axis, so they share out the spare room.
    bool ChildForceExpand(int axis) const { return forceExpand_[Index(axis)]; }
    void SetChildForceExpand(int axis, bool expand);

    // The axis children follow one another along: 0 horizontal (left to right), 1 vertical (top down).
    int MainAxis() const { return mainAxis_; }
    // What the group asks of its own parent, from its children and padding, as of the last layout pass.
    LayoutSizes Sizes(int axis) const { return sizes_[Index(axis)]; }

    void LayoutFromContent() override;
    void LayoutChildren() override;
    int LayoutOrder() const override { return 0; }
    const Component& LayoutComponent() const override { return *this; }

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit LayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    struct Child {
        RectTransform* rect = nullptr;
        LayoutSizes sizes[2];
        Vec2 offset{0.0f};  // from the group's top-left corner, x right and y down
        Vec2 size{0.0f};
    };

    static int Index(int axis) { return axis == 0 ? 0 : 1; }
    void Changed();
    const UiSystem& Ui() const;
    // The padding before and after the children along an axis (left, right; top, bottom).
    float PaddingStart(int axis) const { return axis == 0 ? padding_.left : padding_.top; }
    float AlignmentAlong(int axis) const;
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    void PlaceAlongMain(float size);
    void PlaceAcross(int axis, float size);
    void Apply(const Child& child) const;

    int mainAxis_;
    UiBorder padding_;
    float spacing_ = 0.0f;
    Alignment childAlignment_ = Alignment::UpperLeft;
    bool control_[2] = {false, false};
    bool forceExpand_[2] = {false, false};

    mutable const UiSystem* ui_ = nullptr;
    std::vector<Child> children_;  // of the current pass; storage kept between passes
    LayoutSizes sizes_[2];
};

}  // namespace Norix
