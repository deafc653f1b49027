// Registers the stations' data-driven components and configuration assets (shop, completion trigger, their
// tuning, the barrier marker).
#pragma once

namespace Tractor {

// Call once at start-up (the app and test fixtures do); repeating is harmless.
void RegisterStationTypes();

}  // namespace Tractor
