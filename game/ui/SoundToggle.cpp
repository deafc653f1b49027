// The state lives in the engine's audio preferences, so a new level's HUD shows what the player chose.
#include "game/ui/SoundToggle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/state/GameAudio.h"

namespace Tractor::UI {

// Draws the mute flag held by GameAudio as an icon, without a copy of its own: enabling shows the
// state and connects the Button's click to Toggle, which flips the flag and draws it again.
void SoundToggle::Toggle() {
    GameAudio& audio = GameAudio::Of(GetSceneObject().GetEngine());
    audio.SetMuted(!audio.Muted());
    ShowState();
}

void SoundToggle::ShowState() {
    if (icon)
        icon->SetSprite(GameAudio::Of(GetSceneObject().GetEngine()).Muted() ? offSprite : onSprite);
}

void SoundToggle::OnEnable() {
    // Comes before the Button check, so the icon is drawn even on an object that has no Button.
    ShowState();
    Norix::Button* button = GetSceneObject().GetComponent<Norix::Button>();
    if (General::NorixObjectExtension::LogIfNull(button))
        return;
    click = button->onClick.Connect(this, &SoundToggle::Toggle);
}

void SoundToggle::OnDisable() {
    // Pairs with the connect in OnEnable; two live connections would flip mute twice per click and
    // so change nothing.
    click.Disconnect();
}

void SoundToggle::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "icon", icon);
    Norix::Field(visitor, "onSprite", onSprite);
    Norix::Field(visitor, "offSprite", offSprite);
}

}  // namespace Tractor::UI
