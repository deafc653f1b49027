// The pace of paying for trunks: a wait after every batch that starts long and shrinks towards a floor, so a
// long visit pays faster and faster.
#pragma once

#include "engine/scene/Asset.h"

namespace Tractor {

class PaymentConfig : public Norix::Asset {
public:
    PaymentConfig() = default;
    PaymentConfig(float defaultCooldownTime, float stepProgression, float minCooldownTime);

    // The pace used where the level data names none (0.5 s, 0.05 s shorter per batch, at least 0.1 s); lives
    // for the whole process.
    static const PaymentConfig& Defaults();

    // Seconds: the wait after the first batch and the upper bound of every wait.
    float DefaultCooldownTime() const { return defaultCooldownTime; }
    // Seconds by which each further wait is shorter.
    float StepProgression() const { return stepProgression; }
    // Seconds: the lower bound of every wait.
    float MinCooldownTime() const { return minCooldownTime; }

    // Seconds to wait after payment batch `currentPaymentNumber` (0 for the first): the default time less one
    // step per batch, clamped to the range from the minimum to the default (the minimum wins when the two
    // cross).
    float CalculateCooldownTime(int currentPaymentNumber) const;

    // Fields in order: "defaultCooldownTime", "stepProgression", "minCooldownTime"; each must be a finite
    // number (see FiniteFloatField).
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    static constexpr float kDefaultCooldownTime = 0.5f;
    static constexpr float kStepProgression = 0.05f;
    static constexpr float kMinCooldownTime = 0.1f;

    float defaultCooldownTime = kDefaultCooldownTime;
    float stepProgression = kStepProgression;
    float minCooldownTime = kMinCooldownTime;
};

}  // namespace Tractor
