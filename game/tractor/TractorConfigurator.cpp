// Tuning recomputed from the base values on every change.
#include "game/tractor/TractorConfigurator.h"

namespace Tractor {

namespace {
// Two copies of the tuning are kept: config, fixed at construction, and data, which the setters
// change and Data() returns. A setter stores its new value before raising UpdatedCallback, so a
// listener that reads Data() sees the change.
TractorConfiguration BaseOf(const TractorConfig& config) {
    TractorConfiguration base;
    base.speed = config.baseSpeed;
    base.rotationSpeed = config.baseRotationSpeed;
    base.disksRotationSpeed = config.baseDiscsRotationSpeed;
    base.hitsPerSecond = config.baseHitPerSecond;
    base.bodyCapacity = config.baseBodyCapacity;
    base.heatDuration = config.heatDuration;
    base.timeBeforeHeat = config.timeBeforeHeat;
    return base;
}
}  // namespace

// The bare name config means the TractorConfig parameter here, so data is copied from
// this->config, which is declared first and therefore already filled.
TractorConfigurator::TractorConfigurator(const TractorConfig& config)
    : config(BaseOf(config)), data(this->config) {
    UpdatedCallback.Invoke();
}

void TractorConfigurator::MultiplySpeed(float value) {
    // With a base speed of 5, a factor of 1.5 gives 7.5, and a following factor of 2 gives 10, not
    // 15.
    data.speed = config.speed * value;
    UpdatedCallback.Invoke();
}

void TractorConfigurator::MultiplyHitsPerSecond(float values) {
    data.hitsPerSecond = config.hitsPerSecond * values;
    UpdatedCallback.Invoke();
}

void TractorConfigurator::MultiplyDisksRotationSpeed(float value) {
    data.disksRotationSpeed = config.disksRotationSpeed * value;
    UpdatedCallback.Invoke();
}

void TractorConfigurator::SetBodyCapacity(std::int32_t number) {
    // Capacity is replaced outright; the base value plays no part.
    data.bodyCapacity = number;
    UpdatedCallback.Invoke();
}

}  // namespace Tractor
