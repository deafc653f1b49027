// The indicator's angle is measured on the ground plane only: the target's height never turns it.
#include "game/tutorial/TutorialIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/MakeFromTemplate.h"

namespace Tractor::Tutorial {

namespace {

// Each frame this turns the direction from the player to the target into a z rotation for one UI
// object. Init stores the target, makes the object if there is none yet and sets isActive; from
// then on Update either passes the result of CalculateIndicatorRotation to UpdateIndicatorView or
// hides the object. Stop clears isActive, so Update leaves the object alone until the next Init.
constexpr float kNilLength = 1e-5f;
constexpr float kDegreesPerRadian = 57.29578f;

// The vector scaled to length 1, or zero when it is shorter than kNilLength.
Norix::Vec3 Normalised(const Norix::Vec3& v) {
    const float length = glm::length(v);
    // A nil vector comes back as zero instead of being divided by its length;
    // CalculateIndicatorRotation tests for that zero.
    return length < kNilLength ? Norix::Vec3(0.0f) : v / length;
}

}  // namespace

void TutorialIndicator::Init(Norix::Transform* target) {
    targetTransform = target;
    CreateIndicator();
    isActive = true;
}

void TutorialIndicator::Stop() {
    isActive = false;
    SetIndicatorShown(false);
}

void TutorialIndicator::Update() {
    if (!isActive)
        return;
    if (!playerTransform || !targetTransform) {
        SetIndicatorShown(false);
        return;
    }
    // Height counts here, unlike in the angle: a target 12 units straight above the player is
    // beyond a maxDistance of 10, so the indicator shows, at angle 0.
    const float distance = glm::distance(playerTransform->Position(), targetTransform->Position());
    if (distance > maxDistance)
        UpdateIndicatorView(CalculateIndicatorRotation());
    else
        SetIndicatorShown(false);
}

Norix::Vec3 TutorialIndicator::CalculateIndicatorRotation() {
    float angle = 0.0f;
    if (cameraTransform && playerTransform && targetTransform) {
        Norix::Vec3 forward = cameraTransform->Forward();
        forward.y = 0.0f;
        const Norix::Vec3 player = playerTransform->Position();
        const Norix::Vec3 target = targetTransform->Position();
        const Norix::Vec3 toTarget = Normalised(Norix::Vec3(target.x - player.x, 0.0f, target.z - player.z));
        const Norix::Vec3 ahead = Normalised(forward);
        if (toTarget != Norix::Vec3(0.0f) && ahead != Norix::Vec3(0.0f)) {
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN, hence the clamp.
            angle = std::acos(std::clamp(glm::dot(toTarget, ahead), -1.0f, 1.0f)) * kDegreesPerRadian;
            // acos gives 0 to 180 without a side, so the cross product's sign supplies it. With
            // forward (0,0,1) and toTarget (1,0,0) this is 0*0 - 1*1 = -1, and 90 becomes -90.
            if (toTarget.z * forward.x - toTarget.x * forward.z < 0.0f)
                angle = -angle;
        }
    }
    indicatorRotation.z = angle;
    return indicatorRotation;
}

void TutorialIndicator::UpdateIndicatorView(const Norix::Vec3& rotation) {
    if (!indicator)
        return;
    SetIndicatorShown(true);
    indicator->SetEulerAngles(rotation);
}

void TutorialIndicator::CreateIndicator() {
    if (indicator)
        return;
    if (!indicatorTemplate) {
        Norix::Log::Warning("TutorialIndicator has no indicator template; no direction is shown.", this);
        return;
    }
    // The position is worked out once, when the object is made; later Init calls change only the
    // target. Without a main camera or a player it stays at zero.
    Norix::Vec3 at(0.0f);
    const Norix::Camera* camera = Norix::Camera::Main();
    if (camera && playerTransform) {
        const Norix::Vec3 screen = camera->WorldToScreenPoint(playerTransform->Position());
        at = Norix::Vec3(screen.x, screen.y, 0.0f);
    }
    if (Norix::RectTransform* made =
            MakeFromTemplate<Norix::RectTransform>(*indicatorTemplate, canvasParent.Get(), at))
        indicator = &made->GetTransform();
}

void TutorialIndicator::SetIndicatorShown(bool shown) {
    if (indicator)
        indicator->GetSceneObject().SetActive(shown);
}

void TutorialIndicator::OnDestroy() {
    if (indicator)
        Norix::Destroy(&indicator->GetSceneObject());
}

void TutorialIndicator::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "cameraTransform", cameraTransform);
    Norix::Field(visitor, "playerTransform", playerTransform);
    Norix::Field(visitor, "canvasParent", canvasParent);
    Norix::Field(visitor, "indicatorTemplate", indicatorTemplate);
    Norix::Field(visitor, "maxDistance", maxDistance);
    Norix::Field(visitor, "indicatorRotation", indicatorRotation);
}

}  // namespace Tractor::Tutorial
