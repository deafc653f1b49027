// The completion scene's tuning fields.
#include "game/stations/CompleteSceneConfig.h"

#include "engine/core/FieldVisitor.h"
#include "game/stations/FiniteFloatField.h"

namespace Tractor {

// Fills the completion scene's tuning from code or through a visitor. The constructor takes no
// camera shake values, so a config built with it keeps the defaults of 0.4 units and 0.5 seconds
// until its fields are visited.
CompleteSceneConfig::CompleteSceneConfig(float impulseForce, float droppingArea, float minDropTime,
                                         float maxDropTime, float playerMovementTime,
                                         PaymentConfig* paymentConfig)
    : impulseForce(impulseForce),
      droppingArea(droppingArea),
      minDropTime(minDropTime),
      maxDropTime(maxDropTime),
      playerMovementTime(playerMovementTime),
      paymentConfig(paymentConfig) {}

// Each number is passed with the same constant that initialises its member, so a default is
// changed in one place, the header.
void CompleteSceneConfig::VisitFields(Norix::FieldVisitor& visitor) {
    FiniteFloatField(visitor, "impulseForce", impulseForce, kImpulseForce, *this);
    FiniteFloatField(visitor, "droppingArea", droppingArea, kDroppingArea, *this);
    FiniteFloatField(visitor, "minDropTime", minDropTime, kMinDropTime, *this);
    FiniteFloatField(visitor, "maxDropTime", maxDropTime, kMaxDropTime, *this);
    FiniteFloatField(visitor, "playerMovementTime", playerMovementTime, kPlayerMovementTime, *this);
    // An asset reference rather than a number, so it goes through the plain Field call and has no
    // default constant.
    Norix::Field(visitor, "paymentConfig", paymentConfig);
    FiniteFloatField(visitor, "cameraShakeStrength", cameraShakeStrength, kCameraShakeStrength, *this);
    FiniteFloatField(visitor, "cameraShakeDuration", cameraShakeDuration, kCameraShakeDuration, *this);
}

}  // namespace Tractor
