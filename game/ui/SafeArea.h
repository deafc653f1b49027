// Fits its UI rectangle to the part of the screen that notches and rounded corners leave free, and keeps it
// fitted when the window is resized or the phone is turned.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Norix {
class Screen;
}

namespace Tractor::UI {

class SafeArea final : public Norix::Component {
public:
    // Fits the rect now, then at every screen change.
    void Start() override;

private:
    // Anchors the rect to the safe area as fractions of the screen.
    void Apply(const Norix::Screen& screen);

    Norix::Connection screenChanged;
};

}  // namespace Tractor::UI
