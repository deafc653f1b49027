// Registers the physics library's data-driven components (the three colliders) with the TypeRegistry; call
// once at start-up, repeating is harmless.
#pragma once

namespace Norix {

void RegisterPhysicsTypes();

}  // namespace Norix
