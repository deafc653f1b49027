// Registers every data-driven type the game's scenes, templates and assets name, library by library.
#pragma once

namespace Tractor {

// Call once before loading any scene (the executable and the end-to-end tests do); repeating is harmless.
void RegisterGameTypes();

}  // namespace Tractor
