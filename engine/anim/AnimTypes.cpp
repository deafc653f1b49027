// The animation library's own data types.
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

void RegisterAnimTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<Animator>();
    registry.RegisterAsset<AnimatorController>();
}

}  // namespace Norix
