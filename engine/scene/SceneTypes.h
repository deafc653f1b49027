// Registers the data-driven types of the scene library with the TypeRegistry (call once at start-up;
// repeating is harmless).
#pragma once

namespace Norix {

void RegisterSceneTypes();

}  // namespace Norix
