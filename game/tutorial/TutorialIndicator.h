// The on-screen direction indicator: a UI arrow made at the player's screen position that turns towards the
// current target while the target is farther away than `maxDistance`, and hides when the player is near.
// One per level; the tutorial controller hands it to the parts, which retarget it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Template.h"

namespace Norix {
class Transform;
}

namespace Tractor::Tutorial {

class TutorialIndicator : public Norix::Component {
public:
    // Set in the level data. The camera whose horizontal forward counts as up on the screen, the tractor, the
    // UI node the indicator is made under, and its template (a UI object that points up at rotation 0).
    Norix::Ref<Norix::Transform> cameraTransform;
    Norix::Ref<Norix::Transform> playerTransform;
    Norix::Ref<Norix::Transform> canvasParent;
    Norix::Ref<Norix::Template> indicatorTemplate;
    // World units: at or within this distance of the target the indicator hides.
    float maxDistance = 10.0f;

    Norix::Ref<Norix::Transform> targetTransform;
    // The made indicator; null before the first Init.
    Norix::Ref<Norix::Transform> indicator;
    // Degrees; x and y are used as set, z receives the computed angle.
    Norix::Vec3 indicatorRotation{0.0f};
    bool isActive = false;

    // Points at `target` from now on, making the indicator on the first call.
    void Init(Norix::Transform* target);
    // Hides the indicator until the next Init; the object stays for reuse.
    void Stop();

    // The Euler angles that turn the indicator towards the target: z is the signed angle in degrees from
    // the direction to the target to the camera's horizontal forward, about the world's up axis (0 for a
    // target straight ahead, -90 to the right, +90 to the left, 0 when either direction is nil).
    Norix::Vec3 CalculateIndicatorRotation();

    // While active: shown and turned when the target is farther than `maxDistance`, hidden otherwise.
    void Update() override;
    // The indicator view goes with the component that made it.
    void OnDestroy() override;

    // Fields in order: "cameraTransform", "playerTransform", "canvasParent", "indicatorTemplate",
    // "maxDistance", "indicatorRotation".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void UpdateIndicatorView(const Norix::Vec3& rotation);
    void CreateIndicator();
    void SetIndicatorShown(bool shown);
};

}  // namespace Tractor::Tutorial
