// A CPU particle system: emits from its shape while playing, moves every particle under gravity, bounces
// them off collision planes and drops them when their lifetime is over. Particles live in world space
// (moving the system moves where new ones are born, not the ones already flying). It simulates once per
// frame in LateUpdate on scaled time; the renderer reads Particles() afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleCollisionModule.h"
#include "engine/particles/ParticleEmissionModule.h"
#include "engine/particles/ParticleLifetimeModule.h"
#include "engine/particles/ParticleMainModule.h"
#include "engine/particles/ParticleShapeModule.h"

namespace Norix {

enum class ParticleStopBehavior : std::int32_t {
    StopEmitting = 0,          // particles already made live out their lifetime
    StopEmittingAndClear = 1,  // they vanish at once
};

class ParticleSystem final : public Component {
public:
    // World gravity in units per second squared, scaled by main.gravityModifier.
    static constexpr float kGravity = 9.81f;

    // The settings; change them at any time (a change of startSize applies to particles born afterwards).
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleCollisionModule collision;
    ParticleLifetimeModule overLifetime;

    // Starts a new emission cycle from time 0 (bursts at 0 fire in this frame's simulation, with no time
    // passed). Playing already: nothing changes. Particles alive from before stay.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle; emission goes on if playing.
    void Clear();
    // Makes `count` particles now (up to main.maxParticles), playing or not.
    void Emit(int count);

    // From Play until a non-looping cycle has ended and its last particle is gone, or Stop.
    bool IsPlaying() const { return playing_; }
    // Playing and still inside an emission cycle.
    bool IsEmitting() const { return emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current emission cycle.
    float Time() const { return time_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    // The live particles, valid until the next simulation step or change.
    std::span<const Particle> Particles() const { return particles_; }

    // Fields in order: "main", "emission", "shape", "collision", "overLifetime".
    void VisitFields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Simulate(float seconds);
    void MoveParticles(float seconds);
    void Collide(Particle& particle) const;
    // Particles owed by the rate for `seconds` of emission (fractions carry over to later steps).
    void EmitByRate(float seconds);
    // Bursts of this cycle whose time has come.
    void EmitBursts(float duration);
    void ResetCycle();
    void Spawn();
    // `value` less up to `spread` (0..1) of it, drawn evenly; `value` itself without a spread.
    float Spread(float value, float spread);

    Random random_;
    std::vector<Particle> particles_;
    std::vector<std::int32_t> burstsFired_;  // per burst: repeats fired in this cycle
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;  // fractional particles owed by the rate
    std::int64_t playFrame_ = -1;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace Norix
