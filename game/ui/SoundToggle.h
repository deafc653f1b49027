// The HUD's sound switch: a click mutes or unmutes all of the game's sound (the player's preference, kept
// across runs), and its icon shows which it is. Sits beside the Button it listens to.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"

namespace Tractor::UI {

class SoundToggle final : public Norix::Component {
public:
    // The picture that shows the state, and the sprites it shows with sound on and off.
    Norix::Ref<Norix::Image> icon;
    std::string onSprite = "ui/sound_on";
    std::string offSprite = "ui/sound_off";

    // Flips mute and shows the new state.
    void Toggle();

    // Fields in order: "icon", "onSprite", "offSprite".
    void VisitFields(Norix::FieldVisitor& visitor) override;
    // Shows the state and listens to the Button on its own object (a warning when there is none).
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();

    Norix::Connection click;
};

}  // namespace Tractor::UI
