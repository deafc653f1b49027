// Two name tables (components, assets); a name bound to one C++ type is never rebound to another.
#include "engine/scene/TypeRegistry.h"

#include "engine/core/Log.h"

namespace Norix {

// Maps type names to entries that can create an object, test an object's type or throw a typed
// null pointer. Registration fills two tables through Add, and lookups read them under the same
// mutex. Creation copies the factory out under the lock and runs it after release. Entries are
// never replaced or removed, which lets FindAny hand out a pointer that outlives its lock.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(Table& table, const std::string& name, Entry entry) {
    std::lock_guard lock(mutex_);
    const auto it = table.find(name);
    if (it != table.end()) {
        // Registering the same type again passes silently, which makes repeated registration
        // harmless; a different type under a used name is logged and dropped.
        if (it->second.type != entry.type)
            Log::Error("Type name \"" + name +
                       "\" is already registered for another type; keeping the first.");
        return;
    }
    table.emplace(name, std::move(entry));
}

// Takes no lock itself, so the caller must hold `mutex_`; locking here would block, as std::mutex
// is not recursive.
const TypeRegistry::Entry* TypeRegistry::Find(const Table& table, std::string_view name) const {
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view typeName) const {
    std::function<std::unique_ptr<Object>()> create;
    {
        std::lock_guard lock(mutex_);
        const Entry* entry = Find(components_, typeName);
        if (!entry)
            return nullptr;
        create = entry->create;
    }
    // Constructed outside the lock: a constructor may itself use the registry.
    return std::unique_ptr<Component>(static_cast<Component*>(create().release()));
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view typeName) const {
    std::function<std::unique_ptr<Object>()> create;
    {
        std::lock_guard lock(mutex_);
        const Entry* entry = Find(assets_, typeName);
        if (!entry)
            return nullptr;
        create = entry->create;
    }
    // The unchecked downcast holds because only RegisterAsset fills `assets_`, and it accepts only
    // types derived from Asset. CreateComponent relies on the same rule for its table.
    return std::unique_ptr<Asset>(static_cast<Asset*>(create().release()));
}

bool TypeRegistry::IsComponent(std::string_view typeName) const {
    std::lock_guard lock(mutex_);
    return Find(components_, typeName) != nullptr;
}

bool TypeRegistry::IsAsset(std::string_view typeName) const {
    std::lock_guard lock(mutex_);
    return Find(assets_, typeName) != nullptr;
}

const TypeRegistry::Entry* TypeRegistry::FindAny(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // A name present in both tables resolves to the component.
    const Entry* entry = Find(components_, name);
    return entry ? entry : Find(assets_, name);
}

bool TypeRegistry::IsA(const Object& object, std::string_view typeName) const {
    // A registered name is tested by dynamic_cast, so subclasses match; the fallback below
    // compares exact names, so they do not.
    if (const Entry* entry = FindAny(typeName))
        return entry->isA(object);
    return TypeNameOf(object) == typeName;
}

std::string TypeRegistry::TypeNameOf(const Object& object) const {
    return DottedTypeName(typeid(object));
}

}  // namespace Norix
