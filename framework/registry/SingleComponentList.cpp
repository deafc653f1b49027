// Single-component registration and the liveness check that clears entries of vanished objects lazily.
#include "framework/registry/SingleComponentList.h"

#include "engine/core/Log.h"

namespace General::Mediator::Runtime {

// Keeps at most one live object per concrete type by pairing a type entry with a slot index. Add
// appends a slot for a new type; for a known one it asks TryGet whether the old object still
// lives, then reuses, replaces or refuses. TryGet clears a dead entry when it meets one, so even a
// lookup can change the list.
int SingleComponentList::Add(const RegisteredObject& value, SetMode setMode, const std::string& typeName) {
    if (value.IsEmpty()) {
        Norix::Log::Warning("Value is null");
        return 0;
    }
    const std::type_index key(value.ConcreteType());
    const ComponentData* entry = Entry(key);
    if (!entry) {
        const std::int32_t index = Append(value);
        SetEntry(key, ComponentData{index, true, value.Type()});
        return index;
    }
    // Copied because TryGet may hand this entry to RemoveType, while the index is still needed to
    // reuse the slot.
    const ComponentData data = *entry;
    RegisteredObject registered;
    if (!data.IsExist || !TryGet(key, registered)) {
        At(data.Index) = value;
        SetEntry(key, ComponentData{data.Index, true, data.ComponentType});
        return data.Index;
    }
    if (setMode == SetMode::Force) {
        At(data.Index) = value;
        return data.Index;
    }
    Norix::Log::Warning("The object is already registered! " + typeName);
    return -1;
}

bool SingleComponentList::TryGet(std::type_index type, RegisteredObject& item) {
    // Reset first, so that a failed lookup does not leave the caller's earlier object in `item`.
    item = RegisteredObject{};
    const ComponentData* entry = Entry(type);
    if (!entry || !entry->IsExist)
        return false;
    const ComponentData data = *entry;
    const RegisteredObject& slot = At(data.Index);
    if (data.ComponentType == ComponentType::NorixType && slot.IsDestroyed()) {
        RemoveType(type, item, data);
        return false;
    }
    if (!slot.IsEmpty()) {
        item = slot;
        return true;
    }
    RemoveType(type, item, data);
    return false;
}

}  // namespace General::Mediator::Runtime
