// A press and its release must be routed in different frames, or the UI would see the finger go down and up
// at one instant: the release is queued only in a frame after the one that queued the press.
#include "app/UiTapper.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Tractor {

bool UiTapper::Tap(const Norix::RectTransform& target) {
    if (IsTapping() || !target.GetSceneObject().ActiveInHierarchy())
        return false;
    const Norix::Vec2 centre = target.WorldCenter();
    const Norix::Screen& screen = engine.GetSubsystem<Norix::Screen>();
    const Norix::UiRect visible{0.0f, 0.0f, static_cast<float>(screen.Width()),
                                static_cast<float>(screen.Height())};
    if (!visible.Contains(centre) || !ReachesTarget(target, centre))
        return false;
    position = centre;
    downFrame = Norix::Time::FrameCount();
    engine.GetSubsystem<Norix::Input>().QueuePointerDown(pointer, position);
    return true;
}

void UiTapper::Update() {
    if (!IsTapping() || Norix::Time::FrameCount() <= downFrame)
        return;
    engine.GetSubsystem<Norix::Input>().QueuePointerUp(pointer, position);
    downFrame = -1;
}

bool UiTapper::ReachesTarget(const Norix::RectTransform& target, Norix::Vec2 point) const {
    const Norix::Graphic* hit = engine.GetSubsystem<Norix::UiSystem>().Raycast(point);
    for (const Norix::Transform* node = hit ? &hit->GetSceneObject().GetTransform() : nullptr; node;
         node = node->Parent()) {
        if (&node->GetSceneObject() == &target.GetSceneObject())
            return true;
    }
    return false;
}

}  // namespace Tractor
