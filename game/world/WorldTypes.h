// Registers the world library's data-driven components (trunks, destructible objects, particle controller,
// ground marker).
#pragma once

namespace Tractor {

// Call once at start-up (the app and test fixtures do); repeating is harmless.
void RegisterWorldTypes();

}  // namespace Tractor
