// One bar of an upgrade slot's level row: a back image and a fill image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Image.h"

namespace Tractor::UI::Repair {

class BarImage final : public Norix::Component {
public:
    // Set in the slot template.
    Norix::Ref<Norix::Image> backImage;
    Norix::Ref<Norix::Image> fillImage;

    // The fill image takes `fillColor` (a level reached).
    void FillImage(const Norix::Color& fillColor);
    // The back and fill images take the two colours.
    void ChangeColorSetting(const Norix::Color& backColor, const Norix::Color& fillColor);

    // Fields in order: "backImage", "fillImage".
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor::UI::Repair
