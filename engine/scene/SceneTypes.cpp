// The scene library's own data types.
#include "engine/scene/SceneTypes.h"

#include "engine/scene/SceneList.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

void RegisterSceneTypes() {
    TypeRegistry::Instance().RegisterAsset<SceneList>();
}

}  // namespace Norix
