// Tuning of the level's completion scene: how the barrier's blocks fly, how hard the explosion shakes the
// camera, how long the tractor's drive through the tunnel takes and how fast the body's last trunks are paid
// for.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Asset.h"
#include "game/stations/PaymentConfig.h"

namespace Tractor {

class CompleteSceneConfig : public Norix::Asset {
public:
    CompleteSceneConfig() = default;
    CompleteSceneConfig(float impulseForce, float droppingArea, float minDropTime, float maxDropTime,
                        float playerMovementTime, PaymentConfig* paymentConfig);

    // Jump height (world units) given to every block.
    float ImpulseForce() const { return impulseForce; }
    // Horizontal radius (world units) around each block within which it lands.
    float DroppingArea() const { return droppingArea; }
    // Bounds of each block's flight time, seconds.
    float MinDropTime() const { return minDropTime; }
    float MaxDropTime() const { return maxDropTime; }
    // Seconds of the tractor's two drives together.
    float PlayerMovementTime() const { return playerMovementTime; }
    // The pace of the unloading; null when the data names none. Owned by the asset database (or the caller
    // that built it in code).
    const PaymentConfig* GetPaymentConfig() const { return paymentConfig.Get(); }
    // How far (world units) and how long (seconds) the explosion shakes the camera; 0 for no shake.
    float CameraShakeStrength() const { return cameraShakeStrength; }
    float CameraShakeDuration() const { return cameraShakeDuration; }

    // Fields in order: "impulseForce", "droppingArea", "minDropTime", "maxDropTime", "playerMovementTime"
    // (finite numbers, see FiniteFloatField), "paymentConfig" (an asset reference), "cameraShakeStrength",
    // "cameraShakeDuration" (finite numbers).
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    static constexpr float kImpulseForce = 6.0f;
    static constexpr float kDroppingArea = 4.0f;
    static constexpr float kMinDropTime = 0.6f;
    static constexpr float kMaxDropTime = 1.2f;
    static constexpr float kPlayerMovementTime = 3.0f;
    static constexpr float kCameraShakeStrength = 0.4f;
    static constexpr float kCameraShakeDuration = 0.5f;

    float impulseForce = kImpulseForce;
    float droppingArea = kDroppingArea;
    float minDropTime = kMinDropTime;
    float maxDropTime = kMaxDropTime;
    float playerMovementTime = kPlayerMovementTime;
    Norix::Ref<PaymentConfig> paymentConfig;
    float cameraShakeStrength = kCameraShakeStrength;
    float cameraShakeDuration = kCameraShakeDuration;
};

}  // namespace Tractor
