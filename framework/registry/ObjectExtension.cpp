// The fixed texts of the plain null checks.
#include "framework/registry/ObjectExtension.h"

#include "engine/core/Log.h"

namespace General {

void ObjectExtension::LogMessage(const std::string& message) {
    Norix::Log::Info(message);
}

void ObjectExtension::WarnNull() {
    Norix::Log::Warning("Object is null.");
}

}  // namespace General
