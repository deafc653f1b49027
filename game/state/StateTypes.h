// Registers the shared game state's data-driven types (the level camera and its views).
#pragma once

namespace Tractor {

// Call once at start-up (the app and test fixtures do); repeating is harmless.
void RegisterStateTypes();

}  // namespace Tractor
