// The saved form of a trunk lying in the world: its kind, where its jump ends, and its worth in coins.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"
#include "game/state/ResourceType.h"

namespace Tractor {

struct DroppedResourceData {
    DroppedResourceData() = default;
    DroppedResourceData(ResourceType type, Norix::Vec3 position, std::int32_t cost)
        : type(type), position(position), cost(cost) {}

    ResourceType type = ResourceType::Trunk1;
    Norix::Vec3 position{0.0f, 0.0f, 0.0f};  // world position
    std::int32_t cost = 0;

    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "type", type);
        Norix::Field(visitor, "position", position);
        Norix::Field(visitor, "cost", cost);
    }
};

}  // namespace Tractor
