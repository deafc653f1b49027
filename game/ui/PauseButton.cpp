// The request goes to the front end, which owns pausing: it stops stepping the engine after this frame.
#include "game/ui/PauseButton.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PauseRequest.h"
#include "engine/ui/Button.h"
#include "framework/registry/NorixObjectExtension.h"

namespace Tractor::UI {

void PauseButton::OnEnable() {
    Norix::Button* button = GetSceneObject().GetComponent<Norix::Button>();
    if (General::NorixObjectExtension::LogIfNull(button))
        return;
    click = button->onClick.Connect(
        [this] { GetSceneObject().GetEngine().GetSubsystem<Norix::PauseRequest>().Request(); });
}

void PauseButton::OnDisable() {
    click.Disconnect();
}

}  // namespace Tractor::UI
