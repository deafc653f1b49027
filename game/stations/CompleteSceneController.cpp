// The completion scene as two tween sequences: the explosion with its interval, then the drive.
#include "game/stations/CompleteSceneController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/stations/CompleteSceneConfig.h"
#include "game/tractor/Tractor.h"

namespace Tractor {

// Runs the level's ending on two tween sequences, `animation` and `drive`, which hand control to
// each other through callbacks. Construction builds the first at once: it calls Explode, waits for
// the length of the explosion effect and then calls Drive. Explode detaches and throws the blocks,
// and Drive builds the second sequence, whose last step raises CompletedSceneCallback. The
// callbacks capture `this`, so the controller has to stay alive and in place while either sequence
// runs, and its destructor kills both.
CompleteSceneController::CompleteSceneController(Tractor& tractor,
                                                 const std::vector<Norix::Transform*>& blocks,
                                                 const Norix::Vec3& tunnelPosition,
                                                 const Norix::Vec3& exitPosition,
                                                 const CompleteSceneConfig& completeSceneConfig,
                                                 Norix::ParticleSystem* explosionVfx)
    : tractor(&tractor),
      tunnelPosition(tunnelPosition),
      exitPosition(exitPosition),
      explosionVfx(explosionVfx),
      completeSceneConfig(completeSceneConfig) {
    this->blocks.reserve(blocks.size());
    // The raw pointers become Refs because the blocks are used later, from a tween callback;
    // Explode tests each Ref before touching its block.
    for (Norix::Transform* block : blocks)
        this->blocks.emplace_back(block);
    CompleteSceneAnimation();
}

CompleteSceneController::~CompleteSceneController() {
    // Both sequences hold callbacks that capture `this`, so neither may outlive the controller.
    // `drive` is still a default Sequence if destruction comes before Drive has run.
    animation.Kill(false);
    drive.Kill(false);
}

void CompleteSceneController::CompleteSceneAnimation() {
    // Without an effect the interval is zero, so the drive follows the explosion with no pause.
    // The duration is read here, when the sequence is built, not when the effect plays.
    const float explosionDuration = explosionVfx ? explosionVfx->main.duration : 0.0f;
    animation = Norix::Tweens::CreateSequence();
    animation.AppendCallback([this] { Explode(); }).AppendInterval(explosionDuration).AppendCallback([this] {
        Drive();
    });
}

void CompleteSceneController::Explode() {
    if (explosionVfx) {
        std::vector<Norix::ParticleSystem*> systems;
        explosionVfx->GetSceneObject().GetComponentsInChildren(systems);
        for (Norix::ParticleSystem* system : systems)
            system->Play();
    }
    // Each block flies on its own: taken out of the barrier's hierarchy first, so a parent landing later
    // does not carry its children off their landing points.
    for (const Norix::Ref<Norix::Transform>& block : blocks) {
        if (block)
            block->SetParent(nullptr);
    }
    // A second pass, because ThrowBlock reads world positions and starts tweens, which must wait
    // until no block has a parent among the others.
    for (const Norix::Ref<Norix::Transform>& block : blocks) {
        if (block)
            ThrowBlock(*block);
    }
    ExplodedCallback.Invoke();
}

void CompleteSceneController::ThrowBlock(Norix::Transform& block) {
    Norix::Random& random = block.GetSceneObject().GetEngine().GetRandom();
    // The vertical part of the spread is dropped, since the landing height is fixed. With a
    // dropping area of 4, a random point (0.5, 0.3, -0.25) gives (2, 1.2, -1), so a block at (10,
    // 3, 20) lands at (12, 0.5, 19).
    const Norix::Vec3 spread = random.InsideUnitSphere() * completeSceneConfig.DroppingArea();
    const Norix::Vec3 start = block.Position();
    const Norix::Vec3 landing(start.x + spread.x, kBlockLandingHeight, start.z + spread.z);
    const float duration = random.Range(completeSceneConfig.MinDropTime(), completeSceneConfig.MaxDropTime());
    Norix::Tweens::Jump(block, landing, completeSceneConfig.ImpulseForce(), 1, duration);
    // Whole quarter turns about x and z, so the block lands flat on a face; any heading about y.
    const auto quarterTurns = [&random] { return 90.0f * static_cast<float>(random.Range(-3, 4)); };
    const Norix::Vec3 tumble(quarterTurns(), random.Range(-180.0f, 180.0f), quarterTurns());
    // The tumble shares the jump's duration, so the block stops turning as it lands. The turns are
    // added to its present angles, so it ends flat only if it stood square to begin with.
    Norix::Tweens::Rotate(block, block.EulerAngles() + tumble, duration, Norix::RotateMode::FastBeyond360)
        .SetEase(Norix::Ease::Linear);
}

void CompleteSceneController::Drive() {
    // With no tractor no drive is built, and CompletedSceneCallback, which is the drive's last
    // step, is not raised.
    if (!tractor)
        return;
    Norix::Transform& body = tractor->CacheTransform();
    const Norix::Vec3 start = body.Position();
    const Norix::Quat current = body.Rotation();
    // Each leg gets half the movement time whatever its length, so a longer leg is driven faster.
    // With a movement time of 4 s each leg takes 2 s, and the two turns of 0.1 s bring the drive
    // to 4.2 s.
    const float leg = completeSceneConfig.PlayerMovementTime() * 0.5f;
    drive = Norix::Tweens::CreateSequence();
    drive.Append(Norix::Tweens::Rotate(body, FacingOnGround(start, tunnelPosition, current), kTurnDuration))
        .Append(Norix::Tweens::Move(body, tunnelPosition, leg))
        .Append(Norix::Tweens::Rotate(body, FacingOnGround(start, exitPosition, current), kTurnDuration))
        .Append(Norix::Tweens::Move(body, exitPosition, leg))
        .AppendCallback([this] { CompletedSceneCallback.Invoke(); });
}

Norix::Quat CompleteSceneController::FacingOnGround(const Norix::Vec3& from, const Norix::Vec3& to,
                                                    const Norix::Quat& fallback) {
    Norix::Vec3 direction = to - from;
    // Height is ignored so that the tractor turns without pitching up or down: from (0, 0, 0) to
    // (3, 2, 4) the direction becomes (3, 0, 4), normalized to (0.6, 0, 0.8).
    direction.y = 0.0f;
    // The squared length is compared, so this catches points less than 0.0001 apart on the ground;
    // normalizing a zero vector would divide by zero.
    if (glm::dot(direction, direction) < 1e-8f)
        return fallback;
    return Norix::LookRotation(glm::normalize(direction), Norix::Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace Tractor
