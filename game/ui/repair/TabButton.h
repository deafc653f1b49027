// One tab of the repair screen: a button with the tab's label that reports its place in the catalogue when
// tapped, and a blackout over it while it is not selected.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Tractor::UI::Repair {

class TabButton final : public Norix::Component {
public:
    // Tapped: the tab's index in the catalogue.
    Norix::Event<std::int32_t> ClickCallback;

    // Set in the template (not owned).
    Norix::Ref<Norix::Button> button;
    Norix::Ref<Norix::TextLabel> text;
    Norix::Ref<Norix::SceneObject> unselectedBlackout;
    Norix::Ref<Norix::Image> backgroundImage;
    Norix::Ref<Norix::Image> blackoutImage;

    // Shows `name` and reports `catalogueIndex` on every tap.
    void Init(const std::string& name, std::int32_t catalogueIndex);
    // Enables or disables the button (a disabled one takes no taps), selects or unselects the tab, and gives
    // its images the sprites of the look.
    void SwitchActive(bool isActive, const std::string& background, const std::string& blackout);

    bool IsSelected() const { return isSelected; }
    // Hides the blackout when selected, shows it otherwise.
    void SetIsSelected(bool selected);
    // The tab's index in the catalogue (-1 before Init).
    std::int32_t CatalogueIndex() const { return catalogueIndex; }

    // Fields in order: "button", "text", "unselectedBlackout", "backgroundImage", "blackoutImage".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    bool isSelected = false;
    std::int32_t catalogueIndex = -1;
    Norix::Connection clicks;
};

}  // namespace Tractor::UI::Repair
