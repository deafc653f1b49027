// The base of every full-screen UI (the HUD, the completion screen, the repair screen, the loading picture):
// screen templates are told apart by the class of the screen component their root carries.
#pragma once

#include "engine/core/Component.h"

namespace Tractor::UI {

class ScreenBase : public Norix::Component {
protected:
    ScreenBase() = default;
};

}  // namespace Tractor::UI
