// The storage grid of the tractor's body: slot pitches, slots across and along, the grid's origin on the
// vehicle and the template of the box that blinks when the body is full.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/scene/Template.h"

namespace Tractor {

struct BodyPreferences {
    float elementLength = 1.0f;                 // slot pitch along the storage (local z)
    float elementWidth = 1.0f;                  // slot pitch across the storage (local x)
    float elementHeight = 1.0f;                 // layer height (local y)
    std::int32_t elementsByWidthNumber = 1;     // slots across (W), at least 1
    std::int32_t elementsByLengthNumber = 1;    // slots along (L), at least 1
    Norix::Ref<Norix::Transform> center;        // origin and axes of the grid; moves with the tractor
    Norix::Ref<Norix::Template> signallingBox;  // template of the SignallingBox made for the body

    void VisitFields(Norix::FieldVisitor& visitor);
};

}  // namespace Tractor
