// The saved form of a trunk in the tractor's body: its kind and its worth in coins.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "game/state/ResourceType.h"

namespace Tractor {

struct BodyContainedResourceData {
    BodyContainedResourceData() = default;
    BodyContainedResourceData(ResourceType type, std::int32_t cost) : type(type), cost(cost) {}

    ResourceType type = ResourceType::Trunk1;
    std::int32_t cost = 0;

    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "type", type);
        Norix::Field(visitor, "cost", cost);
    }
};

}  // namespace Tractor
