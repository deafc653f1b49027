// The record a registry list keeps per registered type: its slot, whether the slot is filled, its kind.
#pragma once

#include <cstdint>

#include "framework/registry/ComponentType.h"

namespace General::Mediator::Runtime {

struct ComponentData {
    std::int32_t Index = 0;  // the type's slot; never changes once handed out
    bool IsExist = false;    // the slot holds a registered object
    Runtime::ComponentType ComponentType = Runtime::ComponentType::ObjectType;  // fixed at first registration
};

}  // namespace General::Mediator::Runtime
