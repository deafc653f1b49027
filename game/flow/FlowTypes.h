// Registers the game flow's data-driven components and assets (entry, level sequencing, analytics, the
// level's composition root).
#pragma once

namespace Tractor {

// Call once at start-up (the app and test fixtures do); repeating is harmless.
void RegisterFlowTypes();

}  // namespace Tractor
