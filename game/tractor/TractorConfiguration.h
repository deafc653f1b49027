// The tractor's current tuning as a plain value, copied whenever it is read.
#pragma once

#include <cstdint>

namespace Tractor {

struct TractorConfiguration {
    float speed = 0.0f;               // world units per second at full deflection
    float rotationSpeed = 0.0f;       // turning factor
    float disksRotationSpeed = 0.0f;  // disk spin factor
    float hitsPerSecond = 0.0f;       // the miner's hit rate
    std::int32_t bodyCapacity = 0;    // trunks the body holds
    float timeBeforeHeat = 0.0f;      // seconds of mining before the crusher heats
    float heatDuration = 0.0f;        // seconds: pace of the crusher's colour change
};

}  // namespace Tractor
