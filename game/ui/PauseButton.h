// The HUD's pause button, for phones without an Esc key: a click pauses the application exactly as Esc or a
// lost focus does (every component hears the pause, the level saves); the front end's pause screen shows, and
// a tap resumes. Sits beside the Button it listens to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tractor::UI {

class PauseButton final : public Norix::Component {
public:
    // Listens to the Button on its own object (a warning when there is none).
    void OnEnable() override;
    void OnDisable() override;

private:
    Norix::Connection click;
};

}  // namespace Tractor::UI
