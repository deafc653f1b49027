// Registration by marker interface and lookup through the permission checker.
#include "framework/registry/MediatorSystem.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace General {

using Mediator::Runtime::PermissionStates;
using Mediator::Runtime::RegisteredObject;

namespace {
// Sends each registration to one of two lists by its kind, and answers lookups of single services
// after a lock check and a permission check. FindSingle reads singleComponentList only, so objects
// filed in componentList are not found through it.
constexpr std::size_t kSingleComponentCapacity = 30;
// Storage reserved up front, not a limit: the list grows past 25 slots.
constexpr std::size_t kComponentCapacity = 25;
}  // namespace

std::shared_ptr<MediatorSystem> MediatorSystem::Create() {
    // The registry must be owned by a shared_ptr, because the frame-by-frame search calls
    // shared_from_this.
    return std::shared_ptr<MediatorSystem>(new MediatorSystem());
}

MediatorSystem::MediatorSystem()
    : singleComponentList(kSingleComponentCapacity), componentList(kComponentCapacity) {}

int MediatorSystem::AddObject(const RegisteredObject& value, std::optional<IMediatorInterfaces> kind,
                              const std::string& typeName, SetMode setMode) {
    // Rejecting empty values here gives -1, so the 0 that ComponentList::Add returns for them
    // never reaches the caller.
    if (value.IsEmpty()) {
        Norix::Log::Info("Value is null.");
        return -1;
    }
    if (!kind) {
        Norix::Log::Warning("Not implemented interface for the mediator. " + typeName);
        return -1;
    }
    // setMode has no effect on this path.
    if (*kind == IMediatorInterfaces::IComponents)
        return componentList.Add(value, typeName);
    return singleComponentList.Add(value, setMode, typeName);
}

bool MediatorSystem::FindSingle(const std::type_info* appealType, const std::type_info& serviceType,
                                RegisteredObject& item) {
    // Cleared first, so a locked or denied lookup leaves no earlier result in it.
    item = RegisteredObject{};
    if (permissionChecker.IsLocked(&serviceType))
        return false;
    switch (permissionChecker.CheckPermission(appealType, &serviceType)) {
        case PermissionStates::HaveAccess:
        // A pair without a permission rule is looked up just like an allowed one.
        case PermissionStates::PermissionNotFound:
            return singleComponentList.TryGet(std::type_index(serviceType), item);
        case PermissionStates::HaveNoAccess:
            Norix::Log::Warning("Have No Access " + Norix::DottedTypeName(*appealType) + " -> " +
                                Norix::DottedTypeName(serviceType));
            return false;
    }
    Norix::Log::Error("ArgumentOutOfRangeException");
    return false;
}

}  // namespace General
