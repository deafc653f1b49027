// Each step ages and moves the particles first, then emits for the time that passed, so particles born in
// a step start where the shape puts them, with their whole lifetime.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Norix {

namespace {
// Runs one particle effect: LateUpdate passes the frame's time to Simulate, which moves and
// removes living particles before spending that time on emission. Rate and burst emission both go
// through Emit to Spawn, where the particle cap holds. While emitting_ is set the cycle advances;
// after a cycle that does not loop, playing_ stays set until the last particle is gone. The
// cycle's state is time_, rateCarry_ and burstsFired_, which Play resets together.
constexpr float kMinDuration = 0.05f;
constexpr float kMinRepeatInterval = 0.01f;
constexpr float kTimeTolerance = 1e-6f;
}  // namespace

void ParticleSystem::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "main", main);
    Field(visitor, "emission", emission);
    Field(visitor, "shape", shape);
    Field(visitor, "collision", collision);
    Field(visitor, "overLifetime", overLifetime);
}

void ParticleSystem::Awake() {
    random_.Seed(main.randomSeed != 0 ? static_cast<std::uint64_t>(main.randomSeed)
                                      : GetSceneObject().GetEngine().GetRandom().NextUInt());
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    // Clearing playing_ here is what lets Play start afresh on the next enable, since it returns
    // early while playing.
    Stop(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play() {
    if (playing_)
        return;
    // Reseeding at each play repeats the same draws; with seed 0 the sequence from Awake simply
    // continues.
    if (main.randomSeed != 0)
        random_.Seed(static_cast<std::uint64_t>(main.randomSeed));
    playing_ = true;
    emitting_ = true;
    ResetCycle();
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    playFrame_ = GetSceneObject().GetEngine().GetTime().frameCount;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear)
        Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::LateUpdate() {
    const TimeState& time = GetSceneObject().GetEngine().GetTime();
    // The frame that called Play simulates zero seconds, so bursts at time 0 still fire but
    // nothing is emitted by rate.
    Simulate(playFrame_ == time.frameCount ? 0.0f : time.deltaTime);
}

void ParticleSystem::Simulate(float seconds) {
    MoveParticles(seconds);
    if (emitting_) {
        const float duration = std::max(kMinDuration, main.duration);
        const float previous = time_;
        time_ += seconds;
        // Only the part of the step inside this cycle counts: with duration 5, going from 4.9 to
        // 5.2 emits for 0.1 seconds here and 0.2 after the wrap.
        EmitByRate(std::min(time_, duration) - previous);
        // Must run before ResetCycle, or bursts due at the end of the cycle would be lost.
        EmitBursts(duration);
        if (time_ + kTimeTolerance >= duration) {
            if (main.looping) {
                time_ = std::fmod(time_, duration);
                ResetCycle();
                EmitByRate(time_);
                EmitBursts(duration);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::MoveParticles(float seconds) {
    const Vec3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
    for (Particle& particle : particles_) {
        particle.remainingLifetime -= seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        // Comes before Collide because the collision radius follows the current size.
        overLifetime.Apply(particle, seconds);
        if (collision.enabled)
            Collide(particle);
    }
    // Removal waits until after the loop, so lifetime lost in a collision can end a particle in
    // the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= kTimeTolerance; });
}

void ParticleSystem::Collide(Particle& particle) const {
    auto against = [this, &particle](Vec3 normal, float offset) {
        const float length = glm::length(normal);
        if (length < 1e-6f)
            return;
        normal /= length;
        // The offset must shrink with the normal to describe the same plane: (0, 2, 0, -4) becomes
        // y - 2 = 0.
        offset /= length;
        const float radius = std::max(0.0f, particle.size * 0.5f * collision.radiusScale);
        const float distance = glm::dot(normal, particle.position) + offset;
        if (distance >= radius)
            return;
        particle.position += normal * (radius - distance);
        const float into = glm::dot(particle.velocity, normal);
        // A particle already leaving the plane is only pushed out; it loses no speed or lifetime.
        if (into >= 0.0f)
            return;
        // With 4 units per second into the plane, bounce 1 sends 4 back out and bounce 0 leaves
        // none; dampen then scales the whole velocity, sliding included.
        particle.velocity -= normal * (into * (1.0f + std::clamp(collision.bounce, 0.0f, 2.0f)));
        particle.velocity *= 1.0f - std::clamp(collision.dampen, 0.0f, 1.0f);
        particle.remainingLifetime -= particle.startLifetime * std::clamp(collision.lifetimeLoss, 0.0f, 1.0f);
    };
    for (const Ref<Transform>& plane : collision.planes) {
        if (const Transform* t = plane.Get()) {
            const Vec3 normal = t->Up();
            against(normal, -glm::dot(normal, t->Position()));
        }
    }
    for (const Vec4& plane : collision.worldPlanes)
        against(Vec3(plane), plane.w);
}

void ParticleSystem::EmitByRate(float seconds) {
    if (!emission.enabled || seconds <= 0.0f)
        return;
    rateCarry_ += std::max(0.0f, emission.rateOverTime) * seconds;
    // The fraction carries over: at 10 per second, steps of 0.04 seconds add 0.4 each, so the
    // third makes one particle and keeps 0.2.
    const auto due = static_cast<int>(std::floor(rateCarry_ + kTimeTolerance));
    rateCarry_ = std::max(0.0f, rateCarry_ - static_cast<float>(due));
    Emit(due);
}

void ParticleSystem::EmitBursts(float duration) {
    if (!emission.enabled)
        return;
    // Counts pair with bursts by index; resizing keeps existing counts and starts added bursts at
    // zero.
    burstsFired_.resize(emission.bursts.size(), 0);
    for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& burst = emission.bursts[i];
        const float interval = std::max(kMinRepeatInterval, burst.repeatInterval);
        for (;;) {
            const std::int32_t fired = burstsFired_[i];
            // A long step catches up on repeats: time 1 and interval 0.5 give 1, 1.5 and 2, so
            // reaching 1.6 fires the first two.
            const float at = burst.time + interval * static_cast<float>(fired);
            if ((burst.cycles > 0 && fired >= burst.cycles) || at >= duration || at > time_ + kTimeTolerance)
                break;
            burstsFired_[i] = fired + 1;
            Emit(std::max(0, burst.count));
        }
    }
}

void ParticleSystem::ResetCycle() {
    std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
}

void ParticleSystem::Spawn() {
    // Rate, bursts and direct Emit calls all meet this cap; a negative maximum counts as 0.
    if (static_cast<std::int64_t>(particles_.size()) >= std::max(0, main.maxParticles))
        return;
    Vec3 position, direction;
    shape.Sample(random_, position, direction);
    const Transform& transform = GetTransform();
    const Quat rotation = transform.Rotation();
    Particle particle;
    particle.position = transform.Position() + rotation * position;
    particle.velocity = rotation * direction * Spread(main.startSpeed, main.startSpeedSpread);
    particle.size = Spread(main.startSize, main.startSizeSpread);
    // The birth values are kept because the lifetime module recomputes size and alpha from them
    // each step.
    particle.startSize = particle.size;
    particle.color = main.startColor;
    particle.startAlpha = main.startColor.a;
    particle.remainingLifetime = main.startLifetime;
    particle.startLifetime = main.startLifetime;
    particle.randomSeed = random_.NextUInt();
    if (collision.enabled)
        Collide(particle);  // a shape reaching through a plane gives birth on its surface
    particles_.push_back(particle);
}

float ParticleSystem::Spread(float value, float spread) {
    // Skipping the draw matters for seeded effects, as an extra one would shift all later values.
    if (!(spread > 0.0f))
        return value;
    // Spread only reduces: value 5, spread 0.4 and a draw of 0.5 give 4.
    return value * (1.0f - std::min(spread, 1.0f) * random_.Value());
}

}  // namespace Norix
