// The registry's list of multi-components: each slot holds the list of registered objects of a concrete type.
#pragma once

#include <cstddef>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/registry/BaseComponentList.h"
#include "framework/registry/RegisteredObject.h"
#include "framework/registry/RegisteredObjects.h"

namespace General::Mediator::Runtime {

class ComponentList : public BaseComponentList<RegisteredObjects> {
public:
    explicit ComponentList(std::size_t capacity) : BaseComponentList(capacity) {}

    // Appends `value` to the list of its concrete type. Returns the list's slot index; -1 when the type's
    // slot holds no list of the value's declared type; 0 for an empty value. `typeName` names the type in the
    // warning.
    int Add(const RegisteredObject& value, const std::string& typeName);

    // The list of `type` whose members are registered as `memberType`, purged of dead members first;
    // null when the type has no such list.
    const RegisteredObjects* TryGet(std::type_index type, const std::type_info& memberType);
};

}  // namespace General::Mediator::Runtime
