// The screens' templates: one of each screen class that is ever shown (loading, HUD, completion, repair).
#pragma once

#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Template.h"

namespace Tractor::UI {

class ScreensConfig final : public Norix::Asset {
public:
    // Templates whose root carries a ScreenBase subclass, searched in this order.
    const std::vector<Norix::Ref<Norix::Template>>& Screens() const { return screens; }

    std::vector<Norix::Ref<Norix::Template>> screens;

    // Fields in order: "screens".
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor::UI
