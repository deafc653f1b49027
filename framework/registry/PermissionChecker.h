// Decides whether one asking type may reach one service type. Both tables start empty, and the registry's own
// operations never fill them, so every lookup of the game proceeds as PermissionNotFound and nothing is
// locked.
#pragma once

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "framework/registry/PermissionStates.h"

namespace General::Mediator::Runtime {

class PermissionChecker {
public:
    PermissionChecker();

    // HaveAccess when `checkType` has an access table naming `appealType`, HaveNoAccess when its table does
    // not, PermissionNotFound when it has none. A missing type is logged and read as PermissionNotFound.
    PermissionStates CheckPermission(const std::type_info* appealType, const std::type_info* checkType) const;
    // True only when `type` is locked; a missing type is logged and reads unlocked.
    bool IsLocked(const std::type_info* type) const;

    // Admits `appealType` to `checkType`; from then on every other asker is refused access to `checkType`.
    void GrantAccess(const std::type_info& checkType, const std::type_info& appealType);
    // Locks or unlocks every lookup of `type`.
    void SetLocked(const std::type_info& type, bool locked);

private:
    std::unordered_map<std::type_index, std::unordered_map<std::type_index, bool>> permissions;
    std::unordered_map<std::type_index, bool> lockedPermissions;
};

}  // namespace General::Mediator::Runtime
