// Whether a registered object is an engine object (destroyable, held weakly) or a plain one (held shared).
#pragma once

#include <cstdint>

namespace General::Mediator::Runtime {

enum class ComponentType : std::int32_t {
    NorixType = 0,   // a component, scene object or asset; reads as absent once destroyed
    ObjectType = 1,  // a plain object that the registry keeps alive
};

}  // namespace General::Mediator::Runtime
