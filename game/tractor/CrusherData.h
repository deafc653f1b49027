// The crusher: the base of the disk-spin upgrade and its three capsules (the middle one and the two sides).
#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/tractor/CrusherCapsuleData.h"

namespace Tractor {

struct CrusherData {
    // Per-level factor of the disk-spin upgrade.
    float rotationSpeedMultiplier = 1.0f;
    CrusherCapsuleData main;
    CrusherCapsuleData right;
    CrusherCapsuleData left;

    void VisitFields(Norix::FieldVisitor& visitor);
};

}  // namespace Tractor
