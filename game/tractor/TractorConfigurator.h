// The tractor's current tuning: the base values of a TractorConfig times the factors the upgrades set. Every
// setter starts again from the base value, so repeated calls never compound.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "game/tractor/TractorConfig.h"
#include "game/tractor/TractorConfiguration.h"

namespace Tractor {

class TractorConfigurator {
public:
    // Raised after every change of the data (also by the constructor, before anyone can listen).
    Norix::Event<> UpdatedCallback;

    // Copies the base values of `config` (read once: later edits of the asset do not reach this tuning).
    explicit TractorConfigurator(const TractorConfig& config);

    // A copy of the current tuning.
    TractorConfiguration Data() const { return data; }

    // speed = baseSpeed * value.
    void MultiplySpeed(float value);
    // hitsPerSecond = baseHitPerSecond * values.
    void MultiplyHitsPerSecond(float values);
    // disksRotationSpeed = baseDiscsRotationSpeed * value.
    void MultiplyDisksRotationSpeed(float value);
    // bodyCapacity = number.
    void SetBodyCapacity(std::int32_t number);

private:
    // The values of the config the configurator was built from; never replaced.
    const TractorConfiguration config;
    TractorConfiguration data;
};

}  // namespace Tractor
