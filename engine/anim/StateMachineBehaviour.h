// A hook placed on a state of an animation controller: told every time an animator enters that state.
// Subclasses are registered as asset types (TypeRegistry::RegisterAsset) so controllers can name them; each
// animator makes and owns its own instance per state.
#pragma once

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/scene/Asset.h"

namespace Norix {

class Animator;

class StateMachineBehaviour : public Asset {
public:
    // The animator entered the state this hook is placed on (`layerIndex` is 0: animators have one layer).
    // Runs during the animator's update; the hook may set parameters or destroy the animator.
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) = 0;
};

}  // namespace Norix
