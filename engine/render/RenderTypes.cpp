// The render library's registrations.
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

// Enters four components and one asset type in the shared TypeRegistry; a further data-driven type
// of this library needs its own line here, with the call that matches its kind.
void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<Camera>();
    registry.RegisterComponent<Light>();
    registry.RegisterComponent<MeshRenderer>();
    registry.RegisterComponent<Sky>();
    registry.RegisterAsset<Material>();
}

}  // namespace Norix
