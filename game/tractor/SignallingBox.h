// The storage space of the body, sized to its capacity, and the full signal: while the body is full the
// signal material (the body's frame) blinks from its own colour towards the flash colour and back.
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
    // The material that signals (the body's frame; a shared asset, not owned). Its colour when the box
    // first touches it is its rest colour, put back when the signal stops and when the box is destroyed.
    Norix::Ref<Norix::Material> material;
    // Seconds of one fade.
    float signalDuration = 0.4f;
    // How far (0 rest colour, 1 flash colour) the colour has gone at the start of the signal.
    float minOpacity = 0.1f;
    // How far the fade goes.
    float maxOpacity = 0.8f;
    // The colour the signal blinks towards, alpha included (a translucent box of alpha 0 at rest blinks by
    // its alpha alone).
    Norix::Color flashColor{1.0f, 0.22f, 0.12f, 1.0f};

    // Stops the signal, puts the box under the grid's origin and sizes it for `capacity` trunks, standing on
    // the grid's base.
    void Init(std::int32_t capacity, const BodyPreferences& bodyPreferences);
    // Starts the endless fade between minOpacity and maxOpacity of the way to the flash colour; nothing
    // changes while it runs.
    void StartSignal();
    // Stops a running fade and puts the rest colour back; nothing happens when none runs.
    void StopSignal();
    // How far the material's colour has gone from its rest colour towards the flash colour (0 at rest).
    float SignalShare() const { return share; }
    // Whether the fade runs.
    bool IsSignalling() const { return signalTweener.IsActive(); }

    // The local scale Init applies: the grid's width and length, and the (possibly fractional) number of
    // layers `capacity` needs times the layer height, each plus a small margin.
    Norix::Vec3 GetStorageBoxSize(std::int32_t capacity, const BodyPreferences& bodyPreferences) const;

    Norix::Transform& CacheTransform();

    // Fields in order: "material", "signalDuration", "minOpacity", "maxOpacity", "flashColor".
    void VisitFields(Norix::FieldVisitor& visitor) override;
    // The shared material outlives the level: it is left at its rest colour.
    void OnDestroy() override;

private:
    // Colours the material `value` of the way from its rest colour to the flash colour.
    void SetShare(float value);

    float offset = 0.001f;
    float share = 0.0f;
    bool hasRestColor = false;
    Norix::Color restColor;
    Norix::Transform* cacheTransform = nullptr;
    Norix::Tween signalTweener;
};

}  // namespace Tractor
