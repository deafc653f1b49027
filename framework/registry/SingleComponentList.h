// The registry's list of single components: each slot holds the one registered object of a concrete type.
#pragma once

#include <cstddef>
#include <string>
#include <typeindex>

#include "framework/registry/BaseComponentList.h"
#include "framework/registry/RegisteredObject.h"
#include "framework/registry/SetMode.h"

namespace General::Mediator::Runtime {

class SingleComponentList : public BaseComponentList<RegisteredObject> {
public:
    explicit SingleComponentList(std::size_t capacity) : BaseComponentList(capacity) {}

    // Registers `value` under its concrete type. Returns its slot index; -1 when a live object of the type is
    // registered and `setMode` is None; 0 for an empty value. `typeName` names the type in the warning.
    int Add(const RegisteredObject& value, SetMode setMode, const std::string& typeName);

    // The liveness check: true with the registered live object of `type` in `item`. An entry whose object is
    // gone is cleared on the way, so the next registration of the type reuses its slot.
    bool TryGet(std::type_index type, RegisteredObject& item);
};

}  // namespace General::Mediator::Runtime
