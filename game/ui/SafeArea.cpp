// Screen changes reach the UI at the start of the Input stage, before its layout, so a turned phone's HUD is
// laid out in the safe area in the frame the change is told.
#include "game/ui/SafeArea.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/registry/NorixObjectExtension.h"

namespace Tractor::UI {

void SafeArea::Start() {
    Norix::Screen& screen = GetSceneObject().GetEngine().GetSubsystem<Norix::Screen>();
    Apply(screen);
    screenChanged = screen.ScreenChangedCallback.Connect(this, &SafeArea::Apply);
}

void SafeArea::Apply(const Norix::Screen& screen) {
    Norix::RectTransform* rect = GetSceneObject().GetComponent<Norix::RectTransform>();
    if (General::NorixObjectExtension::LogIfNull(rect))
        return;
    const Norix::UiRect& safe = screen.SafeArea();
    const Norix::Vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    rect->SetAnchorMin(safe.Min() / size);
    rect->SetAnchorMax(safe.Max() / size);
}

}  // namespace Tractor::UI
