// Multi-component registration: objects of one concrete type share one slot's list.
#include "framework/registry/ComponentList.h"

#include "engine/core/Log.h"

namespace General::Mediator::Runtime {

// Keeps one slot per concrete type and puts later objects of that type in the same slot's list.
// Add opens the slot on first sight of a type and otherwise goes through TryGet, which also drops
// dead members. With an empty registry, two objects of one type both return 0.
int ComponentList::Add(const RegisteredObject& value, const std::string& typeName) {
    if (value.IsEmpty()) {
        Norix::Log::Warning("Value is null");
        return 0;
    }
    const std::type_index key(value.ConcreteType());
    const ComponentData* entry = Entry(key);
    if (!entry) {
        RegisteredObjects list(value.DeclaredType());
        list.Append(value);
        const std::int32_t index = Append(std::move(list));
        SetEntry(key, ComponentData{index, true, value.Type()});
        return index;
    }
    const std::int32_t index = entry->Index;
    // The declared type must match the one the list was opened with; otherwise the value is
    // refused with -1.
    if (TryGet(key, value.DeclaredType())) {
        At(index).Append(value);
        return index;
    }
    Norix::Log::Warning("The object is already registered! " + typeName);
    return -1;
}

const RegisteredObjects* ComponentList::TryGet(std::type_index type, const std::type_info& memberType) {
    const ComponentData* entry = Entry(type);
    if (!entry || !entry->IsExist)
        return nullptr;
    RegisteredObjects& list = At(entry->Index);
    if (!list.HoldsListOf(memberType))
        return nullptr;
    list.PurgeDead();
    return &list;
}

}  // namespace General::Mediator::Runtime
