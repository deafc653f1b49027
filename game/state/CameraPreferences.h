// One view of the level's camera: where it sits relative to what it follows, how it is turned, and how fast
// it eases into both.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"

namespace Tractor {

struct CameraPreferences {
    // The camera's position relative to the followed transform's position, in world axes.
    Norix::Vec3 offset{0.0f, 0.0f, 0.0f};
    // The camera's world rotation.
    Norix::Quat rotation = glm::identity<Norix::Quat>();
    // Share of the remaining distance to the goal position covered each frame (used within 0..1).
    float speed = 1.0f;
    // Interpolation factor towards the goal rotation each frame; above 1 overshoots.
    float rotationSpeed = 1.0f;

    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "offset", offset);
        Norix::Field(visitor, "rotation", rotation);
        Norix::Field(visitor, "speed", speed);
        Norix::Field(visitor, "rotationSpeed", rotationSpeed);
    }
};

}  // namespace Tractor
