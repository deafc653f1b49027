// A flight is a move of the picture's transform in screen pixels (the UI's world units); the layout takes the
// move into the picture's anchored position, so nothing else needs to know.
#include "game/ui/CoinsFlight.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Tractor::UI {

namespace {
// Flies reusable coin pictures to a target icon, with each picture's active flag as the only
// record of whether it is in use. Launch takes the first inactive picture from FreeCoin, activates
// it and starts a sequence whose last step deactivates it and calls Punch. InFlight counts the
// same flag, so switching a picture on or off elsewhere changes which ones are free.
constexpr float kLandingScale = 0.75f;
constexpr float kPunchScale = 1.2f;
constexpr float kPunchSeconds = 0.08f;
}  // namespace

bool CoinsFlight::Launch(Norix::Vec2 from) {
    Norix::RectTransform* coin = FreeCoin();
    if (!coin || !target)
        return false;
    Norix::Transform& transform = coin->GetSceneObject().GetTransform();
    const float z = transform.Position().z;
    transform.SetPosition(Norix::Vec3(from, z));
    // The last flight left the picture shrunk to kLandingScale, so full size is restored.
    transform.SetLocalScale(Norix::Vec3(1.0f));
    coin->GetSceneObject().SetActive(true);

    // The landing point is read once at launch; a target that moves during the flight is not
    // followed.
    const Norix::Vec3 landing(target->WorldCenter(), z);
    Norix::Ref<Norix::SceneObject> object(&coin->GetSceneObject());
    Norix::Sequence flight = Norix::Tweens::CreateSequence();
    // Join runs the shrinking alongside the move, so the callback comes after both.
    flight.Append(Norix::Tweens::Move(transform, landing, flightSeconds).SetEase(Norix::Ease::InQuad))
        .Join(Norix::Tweens::Scale(transform, kLandingScale, flightSeconds))
        .AppendCallback([this, object] {
            if (object)
                object->SetActive(false);
            Punch();
        });
    flight.SetLink(GetSceneObject());
    return true;
}

std::size_t CoinsFlight::InFlight() const {
    std::size_t flying = 0;
    for (const Norix::Ref<Norix::RectTransform>& coin : coins) {
        if (coin && coin->GetSceneObject().ActiveSelf())
            ++flying;
    }
    return flying;
}

Norix::RectTransform* CoinsFlight::FreeCoin() const {
    for (const Norix::Ref<Norix::RectTransform>& coin : coins) {
        if (coin && !coin->GetSceneObject().ActiveSelf())
            return coin.Get();
    }
    return nullptr;
}

void CoinsFlight::Punch() {
    if (!target)
        return;
    Norix::Transform& icon = target->GetSceneObject().GetTransform();
    // Landings can come closer together than one punch lasts (2 * 0.08 = 0.16 s). The running one
    // is killed so that two do not drive the icon's scale at once, and each ends at 1, so cut-off
    // punches do not add up.
    punch.Kill();
    punch = Norix::Tweens::CreateSequence();
    punch.Append(Norix::Tweens::Scale(icon, kPunchScale, kPunchSeconds))
        .Append(Norix::Tweens::Scale(icon, 1.0f, kPunchSeconds));
    punch.SetLink(GetSceneObject());
}

void CoinsFlight::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "coins", coins);
    Norix::Field(visitor, "target", target);
    Norix::Field(visitor, "flightSeconds", flightSeconds);
}

}  // namespace Tractor::UI
