// How the level camera's lens adapts to the screen's shape: the horizontal field of view is held, the
// vertical one follows the aspect within bounds, and where the bound stops it (tall phones) the camera
// moves back along its offset instead, so the same width of the field stays in view.
#pragma once

#include "engine/core/FieldVisitor.h"

namespace Tractor {

struct CameraFraming {
    // The camera's field of view and how far to scale the view's offset for one screen shape.
    struct Lens {
        float fieldOfView = 60.0f;  // vertical, degrees
        float distanceScale = 1.0f;
    };

    // Degrees of horizontal view to hold; 0 (or less) leaves the camera's lens and the offsets alone.
    float horizontalFieldOfView = 0.0f;
    // Bounds of the vertical field of view, in degrees.
    float minFieldOfView = 40.0f;
    float maxFieldOfView = 75.0f;

    bool IsOn() const { return horizontalFieldOfView > 0.0f; }
    // The lens for a screen `aspect` (width over height). Off, or for an aspect that is not a positive
    // number, it is `current` at distance scale 1.
    Lens ForAspect(float aspect, float current) const;

    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "horizontalFieldOfView", horizontalFieldOfView);
        Norix::Field(visitor, "minFieldOfView", minFieldOfView);
        Norix::Field(visitor, "maxFieldOfView", maxFieldOfView);
    }
};

}  // namespace Tractor
