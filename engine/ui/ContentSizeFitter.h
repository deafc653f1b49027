// Sizes its own rect to what its content asks for (a layout group on the object, a text, a sprite), per axis:
// a panel that grows with its rows, a price button that fits its text.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace Norix {

class FieldVisitor;
class UiSystem;

class ContentSizeFitter final : public Component, public LayoutController {
public:
    enum class FitMode : std::int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;

    // Axis 0 is the width, 1 the height. Unconstrained leaves that size alone.
    FitMode Fit(int axis) const { return fit_[axis == 0 ? 0 : 1]; }
    void SetFit(int axis, FitMode mode);

    void LayoutFromContent() override;
    void LayoutChildren() override {}
    int LayoutOrder() const override { return 1; }  // after a group on the same object has summed its children
    const Component& LayoutComponent() const override { return *this; }

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Norix
