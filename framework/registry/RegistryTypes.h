// Registers the registry library's data-driven types with the TypeRegistry (call once at start-up; repeating
// is harmless).
#pragma once

namespace General {

void RegisterRegistryTypes();

}  // namespace General
