// How the miner shakes the objects it hits: the largest tilt and the length of one rise of the tilt.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Asset.h"

namespace Tractor {

class ShakingConfig final : public Norix::Asset {
public:
    // Degrees: the largest tilt of a shaken object.
    float amplitude = 4.0f;
    // Seconds: how long the tilt takes to rise from -amplitude to 0.
    float duration = 0.15f;

    // Fields in order: "amplitude", "duration".
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor
