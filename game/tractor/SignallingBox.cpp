// Placement, size and the yoyo fade of the body's full signal.
#include "game/tractor/SignallingBox.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Tractor {

Norix::Transform& SignallingBox::CacheTransform() {
    if (!cacheTransform)
        cacheTransform = &GetTransform();
    return *cacheTransform;
}

void SignallingBox::Init(std::int32_t capacity, const BodyPreferences& bodyPreferences) {
    // A running fade ends here and is not started again by Init, so the caller has to call
    // StartSignal if the resized body is still full.
    StopSignal();
    Norix::Transform& box = CacheTransform();
    box.SetParent(bodyPreferences.center.Get(), true);
    box.SetLocalScale(GetStorageBoxSize(capacity, bodyPreferences));
    // Position is reset before the shift below, so a repeated Init does not lift the box higher
    // each time. The scale is set earlier because the shift reads it.
    box.SetLocalPosition(Norix::Vec3(0.0f));
    box.Translate(box.Up() * (box.LocalScale().y * 0.5f));
}

Norix::Vec3 SignallingBox::GetStorageBoxSize(std::int32_t capacity,
                                             const BodyPreferences& bodyPreferences) const {
    // Counts below 1 are raised to 1, which keeps the division for the layers from meeting zero.
    const std::int32_t width = std::max(1, bodyPreferences.elementsByWidthNumber);
    const std::int32_t length = std::max(1, bodyPreferences.elementsByLengthNumber);
    // A capacity of 10 on a 2 by 2 grid gives 2.5 layers; the height is then 2.501 element
    // heights, since the margin is scaled with the height but simply added to width and length.
    const float layers = static_cast<float>(capacity) / static_cast<float>(width * length);
    return Norix::Vec3(offset + bodyPreferences.elementWidth * static_cast<float>(width),
                       (offset + layers) * bodyPreferences.elementHeight,
                       offset + bodyPreferences.elementLength * static_cast<float>(length));
}

void SignallingBox::StartSignal() {
    if (signalTweener.IsActive() || !material)
        return;
    // The tween reads its start from `share`, so the share has to be at minOpacity before the
    // tween is made.
    SetShare(minOpacity);
    // The callbacks hold this reference and test it on each call, so they do nothing once the box
    // is gone.
    const Norix::Ref<SignallingBox> self(this);
    signalTweener = Norix::Tweens::To([self] { return self ? self->share : 0.0f; },
                                      [self](float value) {
                                          if (self)
                                              self->SetShare(value);
                                      },
                                      maxOpacity, signalDuration)
                        .SetEase(Norix::Ease::InOutQuad)
                        .SetLoops(-1, Norix::LoopType::Yoyo)
                        .SetLink(GetSceneObject());
}

void SignallingBox::StopSignal() {
    // Without a running fade the material stays untouched, so the first Init records no rest
    // colour.
    if (!signalTweener.IsActive())
        return;
    signalTweener.Kill(false);
    signalTweener = Norix::Tween();
    // Share 0 blends to exactly the rest colour.
    SetShare(0.0f);
}

void SignallingBox::SetShare(float value) {
    Norix::Material* target = material.Get();
    if (!target)
        return;
    // The rest colour is read once, before the first change. Reading it again during a fade would
    // take a blended colour for the rest colour and drift towards the flash colour.
    if (!hasRestColor) {
        restColor = target->GetColor();
        hasRestColor = true;
    }
    share = value;
    target->SetColor(Norix::Lerp(restColor, flashColor, value));
}

void SignallingBox::OnDestroy() {
    if (hasRestColor && material)
        material->SetColor(restColor);
}

void SignallingBox::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "material", material);
    Norix::Field(visitor, "signalDuration", signalDuration);
    Norix::Field(visitor, "minOpacity", minOpacity);
    Norix::Field(visitor, "maxOpacity", maxOpacity);
    Norix::Field(visitor, "flashColor", flashColor);
}

}  // namespace Tractor
