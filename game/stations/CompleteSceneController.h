// The level's completion scene: an explosion throws the barrier's blocks tumbling across the ground, then the
// tractor turns into the tunnel, drives through it and on to the exit point.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Norix {
class ParticleSystem;
class Transform;
}  // namespace Norix

namespace Tractor {

class CompleteSceneConfig;
class Tractor;

class CompleteSceneController {
public:
    // Seconds of each of the tractor's two turns.
    static constexpr float kTurnDuration = 0.1f;
    // Height (world units) at which every block lands.
    static constexpr float kBlockLandingHeight = 0.5f;

    // Raised when the tractor has reached the exit point.
    Norix::Event<> CompletedSceneCallback;
    // Raised the moment the barrier blows (the camera's jolt and the bang listen).
    Norix::Event<> ExplodedCallback;

    // Stores its arguments and starts CompleteSceneAnimation at once. `completeSceneConfig` must outlive the
    // controller (assets live as long as the engine); `explosionVfx` may be null (nothing is played). The
    // explosion plays `explosionVfx` and every particle system in the hierarchy under it.
    CompleteSceneController(Tractor& tractor, const std::vector<Norix::Transform*>& blocks,
                            const Norix::Vec3& tunnelPosition, const Norix::Vec3& exitPosition,
                            const CompleteSceneConfig& completeSceneConfig,
                            Norix::ParticleSystem* explosionVfx);
    // Stops the scene where it stands; its callbacks never run afterwards.
    ~CompleteSceneController();
    CompleteSceneController(const CompleteSceneController&) = delete;
    CompleteSceneController& operator=(const CompleteSceneController&) = delete;

    // The explosion and the flight of the blocks, an interval of the explosion's duration, then the drive.
    void CompleteSceneAnimation();

private:
    void Explode();
    void ThrowBlock(Norix::Transform& block);
    void Drive();
    // The look rotation from `from` towards `to` on the ground plane; `fallback` when they share x and z.
    static Norix::Quat FacingOnGround(const Norix::Vec3& from, const Norix::Vec3& to,
                                      const Norix::Quat& fallback);

    Norix::Ref<Tractor> tractor;
    std::vector<Norix::Ref<Norix::Transform>> blocks;
    Norix::Vec3 tunnelPosition;
    Norix::Vec3 exitPosition;
    Norix::Ref<Norix::ParticleSystem> explosionVfx;
    const CompleteSceneConfig& completeSceneConfig;
    Norix::Sequence animation;
    Norix::Sequence drive;
};

}  // namespace Tractor
