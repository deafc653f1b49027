// Colouring one bar.
#include "game/ui/repair/BarImage.h"

#include "engine/core/FieldVisitor.h"

namespace Tractor::UI::Repair {

// Colours one bar through two optional images: ChangeColorSetting sets the back itself and leaves
// the fill to FillImage, and a missing image just leaves its part uncoloured.
void BarImage::FillImage(const Norix::Color& fillColor) {
    if (Norix::Image* fill = fillImage.Get())
        fill->SetColor(fillColor);
}

void BarImage::ChangeColorSetting(const Norix::Color& backColor, const Norix::Color& fillColor) {
    if (Norix::Image* back = backImage.Get())
        back->SetColor(backColor);
    FillImage(fillColor);
}

void BarImage::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "backImage", backImage);
    Norix::Field(visitor, "fillImage", fillImage);
}

}  // namespace Tractor::UI::Repair
