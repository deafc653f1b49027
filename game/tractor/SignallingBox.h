// The translucent box around the body's whole storage space; its material's alpha blinks while the body is
// full.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/tractor/BodyPreferences.h"

namespace Tractor {

class SignallingBox final : public Norix::Component {
public:
    // The box's material, whose colour alpha is animated (shared asset; not owned).
    Norix::Ref<Norix::Material> material;
    // Seconds of one fade.
    float signalDuration = 0.4f;
    // Alpha at the start of the signal.
    float minOpacity = 0.1f;
    // Alpha the fade goes to.
    float maxOpacity = 0.8f;

    // Stops the signal, puts the box under the grid's origin and sizes it for `capacity` trunks, standing on
    // the grid's base.
    void Init(std::int32_t capacity, const BodyPreferences& bodyPreferences);
    // Starts the endless fade between minOpacity and maxOpacity; nothing changes while it runs.
    void StartSignal();
    // Stops a running fade and clears the alpha; nothing happens when none runs.
    void StopSignal();
    // Whether the fade runs.
    bool IsSignalling() const { return signalTweener.IsActive(); }

    // The local scale Init applies: the grid's width and length, and the (possibly fractional) number of
    // layers `capacity` needs times the layer height, each plus a small margin.
    Norix::Vec3 GetStorageBoxSize(std::int32_t capacity, const BodyPreferences& bodyPreferences) const;

    Norix::Transform& CacheTransform();

    // Fields in order: "material", "signalDuration", "minOpacity", "maxOpacity".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void SetAlpha(float alpha);

    float offset = 0.001f;
    Norix::Transform* cacheTransform = nullptr;
    Norix::Tween signalTweener;
};

}  // namespace Tractor
