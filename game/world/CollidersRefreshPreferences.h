// How near the tractor a destructible object's collider is switched on, and how often that is checked.
#pragma once

#include "engine/core/FieldVisitor.h"

namespace Tractor {

struct CollidersRefreshPreferences {
    // Squared distance below which an object's main collider is enabled (about 18.7 units).
    float maxSqrDistanceForEnable = 350.0f;
    // Squared distance the tractor must have moved since the last pass for a new pass (about 2.24 units).
    float tractorSqrOffsetForRefresh = 5.0f;
    // Seconds of scaled time between two passes.
    float updateDelay = 1.0f;

    CollidersRefreshPreferences() = default;
    CollidersRefreshPreferences(float maxSqrDistanceForEnable, float tractorSqrOffsetForRefresh,
                                float updateDelay)
        : maxSqrDistanceForEnable(maxSqrDistanceForEnable),
          tractorSqrOffsetForRefresh(tractorSqrOffsetForRefresh),
          updateDelay(updateDelay) {}

    void VisitFields(Norix::FieldVisitor& v) {
        Norix::Field(v, "maxSqrDistanceForEnable", maxSqrDistanceForEnable);
        Norix::Field(v, "tractorSqrOffsetForRefresh", tractorSqrOffsetForRefresh);
        Norix::Field(v, "updateDelay", updateDelay);
    }
};

}  // namespace Tractor
