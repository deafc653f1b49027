// The registry library's own data types: the MC component that level data may carry.
#include "framework/registry/RegistryTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/registry/MC.h"

namespace General {

void RegisterRegistryTypes() {
    Norix::TypeRegistry::Instance().RegisterComponent<MC>();
}

}  // namespace General
