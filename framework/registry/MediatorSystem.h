// The service registry: single components in one list, multi-components in another, and a permission checker
// consulted by every lookup. Main thread only; nothing is locked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "framework/registry/ComponentList.h"
#include "framework/registry/IMediator.h"
#include "framework/registry/PermissionChecker.h"
#include "framework/registry/SingleComponentList.h"

namespace General {

class MediatorSystem final : public IMediator {
public:
    // A new, empty registry. Always shared, so a timed search can keep the registry it runs on alive.
    static std::shared_ptr<MediatorSystem> Create();

    // The access tables every lookup consults; empty unless an owner fills them.
    Mediator::Runtime::PermissionChecker& Permissions() { return permissionChecker; }

protected:
    int AddObject(const Mediator::Runtime::RegisteredObject& value, std::optional<IMediatorInterfaces> kind,
                  const std::string& typeName, SetMode setMode) override;
    bool FindSingle(const std::type_info* appealType, const std::type_info& serviceType,
                    Mediator::Runtime::RegisteredObject& item) override;

private:
    MediatorSystem();

    Mediator::Runtime::SingleComponentList singleComponentList;
    Mediator::Runtime::ComponentList componentList;
    Mediator::Runtime::PermissionChecker permissionChecker;
};

}  // namespace General
