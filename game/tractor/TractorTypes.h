// Registers the tractor library's data-driven types (components, configuration assets and the animation
// state hook) with the TypeRegistry.
#pragma once

namespace Tractor {

// Call once at start-up (the app and test fixtures do); repeating is harmless. Also registers the
// Tractor.StoppingWall marker the miner looks for.
void RegisterTractorTypes();

}  // namespace Tractor
