// The station that ends a level. Once the level has unlocked it, the tractor stopping inside its trigger
// volume starts the completion: the camera stops following, the joystick is hidden, the trunks left in the
// body are sold one by one at the shop's prices, then the completion scene plays and the level is complete.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/routines/Routine.h"
#include "game/state/InteractableWithBodyBuilding.h"
#include "game/stations/CompleteSceneConfig.h"
#include "game/stations/CompleteSceneController.h"

namespace Norix {
class Joystick;
class ParticleSystem;
class Template;
class Transform;
}  // namespace Norix

namespace Tractor {

class CameraBase;
class Resource;
class ShopLogic;
class Tractor;

class CompleteTrigger : public Norix::Component, public InteractableWithBodyBuilding {
public:
    // Seconds of each trunk's throw, and its height in world units.
    static constexpr float kThrowDuration = 0.05f;
    static constexpr float kThrowPower = 3.0f;

    // The tractor has stopped inside and the completion begins.
    Norix::Event<> StartCompleteSceneCallback;
    // The completion scene has finished.
    Norix::Event<> LevelCompleteCallback;

    // Set in the level data (not owned): the explosion's template (a particle system), the scene's tuning,
    // and how far above its position each sold trunk is thrown.
    Norix::Ref<Norix::Template> explosionVfxTemplate;
    Norix::Ref<CompleteSceneConfig> completeSceneConfig;
    Norix::Vec3 offsetY{0.0f, 10.0f, 0.0f};

    // The body entered: a moving tractor arms the start for the moment it stops. Once the completion has
    // begun, nothing arms it again.
    void Interact(Tractor& source) override;
    // The body left: the pending start is cancelled (after the start, the completion keeps its tractor).
    void EndInteraction() override;

    // The unloading: the explosion's start lifetime, then one trunk per cooldown until the body is empty,
    // then the completion scene.
    Norix::Routine PurchaseResourceRoutine();
    // Seconds to wait after trunk `currentPaymentNumber` (0 first), by the completion's payment pace.
    float CalculateCooldownTime(int currentPaymentNumber) const;

    // The completion has begun (the tractor stopped inside once).
    bool HasStarted() const { return hasStarted; }

    // Fields in order: "explosionVfxTemplate" (a template), "completeSceneConfig" (an asset), "offsetY".
    void VisitFields(Norix::FieldVisitor& visitor) override;
    // Finds the barrier, the shop, the joystick and the camera among the scene objects.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void HandleTractorStopped();
    void SetUpCompletion();
    void ThrowAndSell(Resource& trunk);
    void StartCompleteScene();
    // The barrier has blown: the camera jolts.
    void HandleExploded();
    Norix::ParticleSystem* CreateExplosion(const Norix::Vec3& position);
    // Seconds of the explosion template's start lifetime (0, with a warning, when it has no particle system).
    float ExplosionStartLifetime() const;
    const PaymentConfig& Pace() const;

    Norix::Ref<Norix::Transform> blockoutParent;
    Norix::Ref<ShopLogic> shopLogic;
    Norix::Ref<Norix::Joystick> joystick;
    Norix::Ref<CameraBase> cameraBase;
    Norix::Ref<Tractor> cacheTractor;
    Norix::Connection tractorStopped;  // to the tractor's stop event while it is inside
    bool isNewInteract = true;
    bool hasStarted = false;
    std::unique_ptr<CompleteSceneController> completeSceneController;
};

}  // namespace Tractor
