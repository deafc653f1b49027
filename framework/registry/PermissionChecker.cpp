// Access tables keyed by service type, then by asking type.
#include "framework/registry/PermissionChecker.h"

#include "engine/core/Log.h"

namespace General::Mediator::Runtime {

namespace {
// Keeps two hash tables: one maps a service type to the asking types admitted to it, the other
// maps a type to a lock flag. GrantAccess and SetLocked write them, CheckPermission and IsLocked
// read them. CheckPermission does not look at the locks, so a caller that wants both rules must
// ask both.
constexpr std::size_t kInitialCapacity = 20;
}

PermissionChecker::PermissionChecker() {
    permissions.reserve(kInitialCapacity);
    lockedPermissions.reserve(kInitialCapacity);
}

PermissionStates PermissionChecker::CheckPermission(const std::type_info* appealType,
                                                    const std::type_info* checkType) const {
    if (!appealType) {
        Norix::Log::Info("AppealType is null.");
        return PermissionStates::PermissionNotFound;
    }
    if (!checkType) {
        Norix::Log::Info("CheckType is null");
        return PermissionStates::PermissionNotFound;
    }
    auto table = permissions.find(std::type_index(*checkType));
    if (table == permissions.end())
        return PermissionStates::PermissionNotFound;
    // Only the key's presence counts; the stored bool is not read. With A alone granted on a
    // service, A gets HaveAccess and B gets HaveNoAccess.
    return table->second.contains(std::type_index(*appealType)) ? PermissionStates::HaveAccess
                                                                : PermissionStates::HaveNoAccess;
}

bool PermissionChecker::IsLocked(const std::type_info* type) const {
    if (!type) {
        Norix::Log::Info("Type is null.");
        return false;
    }
    auto locked = lockedPermissions.find(std::type_index(*type));
    // Unlocking stores false instead of erasing the entry, so finding one is not enough; its value
    // decides.
    return locked != lockedPermissions.end() && locked->second;
}

void PermissionChecker::GrantAccess(const std::type_info& checkType, const std::type_info& appealType) {
    // operator[] creates the table on the first grant, which ends PermissionNotFound for this
    // service. Repeating a grant changes nothing.
    permissions[std::type_index(checkType)].insert_or_assign(std::type_index(appealType), true);
}

void PermissionChecker::SetLocked(const std::type_info& type, bool locked) {
    lockedPermissions.insert_or_assign(std::type_index(type), locked);
}

}  // namespace General::Mediator::Runtime
