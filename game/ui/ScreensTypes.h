// Registers the screens' data-driven types (and the repair screen's, which the screens controller opens).
#pragma once

namespace Tractor::UI {

// Call once at start-up (the app and test fixtures do, through RegisterGameTypes); repeating is harmless.
void RegisterScreensTypes();

}  // namespace Tractor::UI
