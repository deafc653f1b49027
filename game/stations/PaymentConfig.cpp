// The cooldown formula and the payment pace's fields.
#include "game/stations/PaymentConfig.h"

#include "game/stations/FiniteFloatField.h"

namespace Tractor {

// Turns a batch number into a wait that shrinks in equal steps between two bounds, using three
// times set by a constructor or read through VisitFields.
PaymentConfig::PaymentConfig(float defaultCooldownTime, float stepProgression, float minCooldownTime)
    : defaultCooldownTime(defaultCooldownTime),
      stepProgression(stepProgression),
      minCooldownTime(minCooldownTime) {}

const PaymentConfig& PaymentConfig::Defaults() {
    static const PaymentConfig defaults;
    return defaults;
}

float PaymentConfig::CalculateCooldownTime(int currentPaymentNumber) const {
    const float time = defaultCooldownTime - stepProgression * static_cast<float>(currentPaymentNumber);
    // With the defaults, batch 3 gives 0.5 - 0.15 = 0.35 s, while batch 10 gives 0 and is raised
    // to 0.1 s.
    if (time < minCooldownTime)
        return minCooldownTime;
    // Reached with a negative step or batch number: a step of -0.1 at batch 2 would give 0.7 s.
    if (time > defaultCooldownTime)
        return defaultCooldownTime;
    return time;
}

void PaymentConfig::VisitFields(Norix::FieldVisitor& visitor) {
    FiniteFloatField(visitor, "defaultCooldownTime", defaultCooldownTime, kDefaultCooldownTime, *this);
    FiniteFloatField(visitor, "stepProgression", stepProgression, kStepProgression, *this);
    FiniteFloatField(visitor, "minCooldownTime", minCooldownTime, kMinCooldownTime, *this);
}

}  // namespace Tractor
