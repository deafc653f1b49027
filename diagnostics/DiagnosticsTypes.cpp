// The diagnostics library's entries in the type registry.
#include "diagnostics/DiagnosticsTypes.h"

#include "diagnostics/ApplicationSettings.h"
#include "diagnostics/DSMRuntime.h"
#include "diagnostics/DebuggerComponent.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace General {

// Adds the platform library's types and then this library's components to the shared registry, so
// one call covers both. A new component needs its own line here before data can name it.
void RegisterDiagnosticsTypes() {
    Norix::RegisterPlatformTypes();
    Norix::TypeRegistry& registry = Norix::TypeRegistry::Instance();
    registry.RegisterComponent<DebuggerComponent>();
    registry.RegisterComponent<DSM::DSMRuntime>();
    registry.RegisterComponent<Tolvane::Application::ApplicationSettings>();
}

}  // namespace General
