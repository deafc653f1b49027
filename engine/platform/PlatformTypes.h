// Registers the data-driven types of the platform library (the performance monitor) with the TypeRegistry
// (call once at start-up; repeating is harmless).
#pragma once

namespace Norix {

void RegisterPlatformTypes();

}  // namespace Norix
