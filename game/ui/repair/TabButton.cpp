// The tab's label, its taps and its looks.
#include "game/ui/repair/TabButton.h"

#include "engine/core/FieldVisitor.h"

namespace Tractor::UI::Repair {

// Shows one tab and reports its taps by catalogue index: Init sets the label and links the button,
// then SwitchActive and SetIsSelected change the looks without touching that link.
void TabButton::Init(const std::string& name, std::int32_t index) {
    if (Norix::TextLabel* label = text.Get())
        label->SetText(name);
    catalogueIndex = index;
    if (Norix::Button* tap = button.Get())
        clicks = tap->onClick.Connect([this] { ClickCallback.Invoke(catalogueIndex); });
}

void TabButton::SwitchActive(bool isActive, const std::string& background, const std::string& blackout) {
    if (Norix::Button* tap = button.Get())
        tap->SetEnabled(isActive);
    // Enabling also selects, so a tab enabled again while another is current needs
    // SetIsSelected(false) afterwards to get its blackout back.
    SetIsSelected(isActive);
    if (Norix::Image* image = backgroundImage.Get())
        image->SetSprite(background);
    if (Norix::Image* image = blackoutImage.Get())
        image->SetSprite(blackout);
}

void TabButton::SetIsSelected(bool selected) {
    // Stored before the blackout is looked up, so IsSelected is right even for a tab without one.
    isSelected = selected;
    if (Norix::SceneObject* blackout = unselectedBlackout.Get())
        blackout->SetActive(!selected);
}

void TabButton::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "button", button);
    Norix::Field(visitor, "text", text);
    Norix::Field(visitor, "unselectedBlackout", unselectedBlackout);
    Norix::Field(visitor, "backgroundImage", backgroundImage);
    Norix::Field(visitor, "blackoutImage", blackoutImage);
}

}  // namespace Tractor::UI::Repair
