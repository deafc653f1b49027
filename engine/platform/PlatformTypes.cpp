// The platform library's entries in the type registry.
#include "engine/platform/PlatformTypes.h"

#include "engine/platform/PerformanceMonitor.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

namespace Norix {

void RegisterPlatformTypes() {
    RegisterUiTypes();
    TypeRegistry::Instance().RegisterComponent<PerformanceMonitor>();
}

}  // namespace Norix
