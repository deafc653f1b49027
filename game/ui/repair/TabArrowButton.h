// One of the two arrows beside the repair screen's tabs: tapped, it asks for the tab `incrementIndex` steps
// away; made inactive at the ends of the row.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Tractor::UI::Repair {

class TabArrowButton final : public Norix::Component {
public:
    // Tapped: incrementIndex.
    Norix::Event<std::int32_t> ClickCallback;

    // Set in the screen template: the button, the look shown while inactive (optional) and the step, -1 for
    // the back arrow and +1 for the forward arrow.
    Norix::Ref<Norix::Button> button;
    Norix::Ref<Norix::SceneObject> inactiveBlackout;
    std::int32_t incrementIndex = 1;

    // Makes the button interactable or not and shows the inactive look when it is not.
    void ChangeActive(bool isActive);

    // Reports taps from the first frame on.
    void Start() override;

    // Fields in order: "button", "inactiveBlackout", "incrementIndex".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    Norix::Connection clicks;
};

}  // namespace Tractor::UI::Repair
