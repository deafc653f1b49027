// Per-object overrides of what layout groups and size fitters read: minimum, preferred and flexible sizes, or
// leaving the object out of its parent's layout altogether.
#pragma once

#include "engine/core/Component.h"

namespace Norix {

class FieldVisitor;

class LayoutElement final : public Component {
public:
    // Sizes below 0 are unset: the object's content decides (a nested group, a text, a sprite).
    static constexpr float kUnset = -1.0f;

    LayoutElement() = default;

    // A group does not place or size an ignored child, nor count it.
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    // UI units; axis 0 is the width, 1 the height.
    float MinSize(int axis) const { return min_[Index(axis)]; }
    void SetMinSize(int axis, float size);
    float PreferredSize(int axis) const { return preferred_[Index(axis)]; }
    void SetPreferredSize(int axis, float size);
    // Shares of the space left over beyond the preferred sizes (0: none; unset counts as 0).
    float FlexibleSize(int axis) const { return flexible_[Index(axis)]; }
    void SetFlexibleSize(int axis, float size);

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static int Index(int axis) { return axis == 0 ? 0 : 1; }
    void Change(float& member, float value);

    bool ignoreLayout_ = false;
    float min_[2] = {kUnset, kUnset};
    float preferred_[2] = {kUnset, kUnset};
    float flexible_[2] = {kUnset, kUnset};
};

}  // namespace Norix
