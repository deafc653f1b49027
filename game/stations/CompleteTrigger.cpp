// Entering, stopping, unloading and the hand-over to the completion scene.
#include "game/stations/CompleteTrigger.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/state/CameraBase.h"
#include "game/state/GameAudio.h"
#include "game/stations/Blockage.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorStateMachine.h"
#include "game/world/Resource.h"

namespace Tractor {

namespace {

// Every transform of the hierarchy under `root`, the root first, parents before children.
void CollectHierarchy(Norix::Transform& root, std::vector<Norix::Transform*>& into) {
    into.push_back(&root);
    for (Norix::Transform* child : root.Children())
        CollectHierarchy(*child, into);
}

}  // namespace

// Looks up the scene objects the completion works with. Each may be absent, and the later steps
// test for that: without a camera or joystick their step is skipped, without a shop the trunks
// vanish unsold, and without a barrier the level completes with no scene.
void CompleteTrigger::OnEnable() {
    Norix::Engine& engine = GetSceneObject().GetEngine();
    auto* blockage = engine.FindFirstComponent<Blockage>();
    blockoutParent = blockage ? &blockage->GetTransform() : nullptr;
    shopLogic = engine.FindFirstComponent<ShopLogic>();
    joystick = engine.FindFirstComponent<Norix::Joystick>();
    cameraBase = engine.FindFirstComponent<CameraBase>();
}

void CompleteTrigger::OnDestroy() {
    // Destroying the controller kills its sequences, whose events call back into this trigger
    // through lambdas that capture `this`.
    completeSceneController.reset();
    tractorStopped.Disconnect();
}

void CompleteTrigger::Interact(Tractor& source) {
    // The body stops reporting stations when the completion begins; a late report must not start it twice.
    if (hasStarted)
        return;
    cacheTractor = &source;
    isNewInteract = true;
    // Only the stop event starts the completion, so a tractor already standing when it enters gets
    // no subscription and has to enter again on the move.
    if (!source.IsMove() || !source.stateMachine)
        return;
    // Entering twice without leaving keeps one subscription.
    tractorStopped =
        source.stateMachine->StopMovementCallback.Connect(this, &CompleteTrigger::HandleTractorStopped);
}

void CompleteTrigger::EndInteraction() {
    if (hasStarted)
        return;
    tractorStopped.Disconnect();
    cacheTractor = nullptr;
}

void CompleteTrigger::HandleTractorStopped() {
    if (!isNewInteract || !cacheTractor)
        return;
    tractorStopped.Disconnect();
    // Both flags change before the calls below, so an Interact or EndInteraction that arrives from
    // here on returns early and `cacheTractor` survives for the unloading and the drive.
    isNewInteract = false;
    hasStarted = true;
    cacheTractor->DisableListenCollision();
    SetUpCompletion();
    StartCompleteSceneCallback.Invoke();
}

void CompleteTrigger::SetUpCompletion() {
    if (General::NorixObjectExtension::NotNull(cameraBase))
        cameraBase->StopFollow();
    if (General::NorixObjectExtension::NotNull(joystick))
        joystick->GetSceneObject().SetActive(false);
    StartRoutine(PurchaseResourceRoutine());
}

Norix::Routine CompleteTrigger::PurchaseResourceRoutine() {
    // The first trunk waits for the start lifetime read from the explosion template, although the
    // explosion itself is created only after the unloading.
    co_await Norix::WaitSeconds{ExplosionStartLifetime()};
    for (int paymentNumber = 0;; ++paymentNumber) {
        Resource* trunk = nullptr;
        // An empty body and a vanished tractor both end the unloading here; StartCompleteScene
        // then tells them apart by testing the tractor again.
        if (!cacheTractor || !cacheTractor->TryExtractResource(trunk)) {
            StartCompleteScene();
            co_return;
        }
        ThrowAndSell(*trunk);
        // At the default pace the waits are 0.5 s, 0.45 s, 0.4 s and so on, down to 0.1 s from the
        // ninth trunk. The last trunk is followed by a wait too, and even 0.1 s outlasts its throw
        // of 0.05 s.
        co_await Norix::WaitSeconds{CalculateCooldownTime(paymentNumber)};
    }
}

void CompleteTrigger::ThrowAndSell(Resource& trunk) {
    Norix::Transform& transform = trunk.CacheTransform();
    Norix::Tween jump =
        Norix::Tweens::Jump(transform, transform.Position() + offsetY, kThrowPower, 1, kThrowDuration);
    // The sale happens when the throw ends, by which time the trigger or the trunk may be gone, so
    // the callback holds Refs and tests both.
    jump.OnComplete([trigger = Norix::Ref<CompleteTrigger>(this), sold = Norix::Ref<Resource>(&trunk)] {
        if (!trigger || !sold)
            return;
        // The scene object is fetched before the sale because Sell destroys the Resource component
        // and leaves the object to its caller. It is destroyed below even when there is no shop to
        // pay for it.
        Norix::SceneObject& thrown = sold->GetSceneObject();
        if (!General::NorixObjectExtension::LogIfNull(trigger->shopLogic))
            trigger->shopLogic->Sell(*sold);
        Norix::Destroy(&thrown);
    });
    trunk.ReplaceMovementSequence(jump);
}

float CompleteTrigger::CalculateCooldownTime(int currentPaymentNumber) const {
    return Pace().CalculateCooldownTime(currentPaymentNumber);
}

const PaymentConfig& CompleteTrigger::Pace() const {
    // Falls back in two steps: a missing scene config and a config that names no payment pace both
    // lead to the default pace.
    const PaymentConfig* pace = completeSceneConfig ? completeSceneConfig->GetPaymentConfig() : nullptr;
    return pace ? *pace : PaymentConfig::Defaults();
}

void CompleteTrigger::StartCompleteScene() {
    // When the scene can't be staged the level is still completed, at once, so that whoever waits
    // for LevelCompleteCallback is not left hanging.
    if (General::NorixObjectExtension::LogIfNull(blockoutParent) ||
        General::NorixObjectExtension::LogIfNull(completeSceneConfig) || !cacheTractor) {
        LevelCompleteCallback.Invoke();
        return;
    }
    std::vector<Norix::Transform*> blocks;
    // The list includes the barrier's root, so the root is thrown as a block too. Its position is
    // read just below, before the controller can move it, and all the scene's points derive from
    // that copy.
    CollectHierarchy(*blockoutParent, blocks);
    const Norix::Vec3 barrier = blockoutParent->Position();
    // The points lie along z: for a barrier at z 100 the explosion is at 102, the first stop of
    // the drive at 97 and the exit at 115.
    Norix::ParticleSystem* explosion = CreateExplosion(barrier + Norix::Vec3(0.0f, 0.0f, 2.0f));
    completeSceneController = std::make_unique<CompleteSceneController>(
        *cacheTractor, blocks, barrier + Norix::Vec3(0.0f, 0.0f, -3.0f),
        barrier + Norix::Vec3(0.0f, 0.0f, 15.0f), *completeSceneConfig, explosion);
    // The controller's constructor has already built its sequence, so these listeners hear the
    // explosion only because they are added before its first callback runs.
    completeSceneController->CompletedSceneCallback.Add([this] { LevelCompleteCallback.Invoke(); });
    completeSceneController->ExplodedCallback.Add([this] { HandleExploded(); });
}

void CompleteTrigger::HandleExploded() {
    GameAudio::Of(GetSceneObject().GetEngine()).Play(&GameSounds::explosion);
    // The sound needs neither camera nor config, so only the shake depends on them.
    if (cameraBase && completeSceneConfig)
        cameraBase->Shake(completeSceneConfig->CameraShakeStrength(),
                          completeSceneConfig->CameraShakeDuration());
}

Norix::ParticleSystem* CompleteTrigger::CreateExplosion(const Norix::Vec3& position) {
    // Null, returned here or when the made object has no particle system, is a valid result: the
    // controller then plays no effect and drives off without an interval.
    if (General::NorixObjectExtension::LogIfNull(explosionVfxTemplate))
        return nullptr;
    Norix::SceneObject* made = Norix::Instantiate(*explosionVfxTemplate, &GetTransform(), position,
                                                  Norix::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    return made ? made->GetComponentInChildren<Norix::ParticleSystem>() : nullptr;
}

float CompleteTrigger::ExplosionStartLifetime() const {
    // No warning here, since CreateExplosion logs the missing template later on.
    if (!explosionVfxTemplate)
        return 0.0f;
    float startLifetime = 0.0f;
    // Reads the value from the template itself, so no explosion has to be instantiated just to
    // learn its lifetime.
    const bool described = explosionVfxTemplate->ReadComponent<Norix::ParticleSystem>(
        [&](const Norix::ParticleSystem& explosion) { startLifetime = explosion.main.startLifetime; });
    if (!described) {
        Norix::Log::Warning("Explosion template \"" + explosionVfxTemplate->Path() + "\" has no " +
                                Norix::TypeName<Norix::ParticleSystem>() + "; the unloading starts at once.",
                            this);
    }
    return startLifetime;
}

void CompleteTrigger::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "explosionVfxTemplate", explosionVfxTemplate);
    Norix::Field(visitor, "completeSceneConfig", completeSceneConfig);
    Norix::Field(visitor, "offsetY", offsetY);
}

}  // namespace Tractor
