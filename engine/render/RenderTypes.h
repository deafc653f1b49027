// Registers the data-driven types of the render library with the TypeRegistry (call once at start-up;
// repeating is harmless).
#pragma once

namespace Norix {

// Components Norix.Camera, Norix.Light, Norix.MeshRenderer, Norix.Sky; asset Norix.Material.
void RegisterRenderTypes();

}  // namespace Norix
