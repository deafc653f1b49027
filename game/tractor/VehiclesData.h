// One vehicle body of the tractor: its renderer (the root of its visual), wheels or track, and the world
// height the tractor stands at with it. Header only, like the other records the tractor's data carries.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "game/tractor/VehicleType.h"

namespace Tractor {

struct VehiclesData {
    Norix::Ref<Norix::MeshRenderer> renderer;
    VehicleType type = VehicleType::Wheels;
    float sizeCoefficient = 0.0f;

    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "renderer", renderer);
        Norix::Field(visitor, "type", type);
        Norix::Field(visitor, "sizeCoefficient", sizeCoefficient);
    }
};

}  // namespace Tractor
