// Registers the tutorial's data-driven components and configuration assets (the controller, the parts, the
// pointers and their tuning).
#pragma once

namespace Tractor::Tutorial {

// Call once at start-up (the app and test fixtures do); repeating is harmless.
void RegisterTutorialTypes();

}  // namespace Tractor::Tutorial
