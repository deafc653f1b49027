// Registers the data-driven types of the animation library with the TypeRegistry: the Animator component
// and the AnimatorController asset (call once at start-up; repeating is harmless). Game state hooks
// (StateMachineBehaviour subclasses) are registered by the game with RegisterAsset.
#pragma once

namespace Norix {

void RegisterAnimTypes();

}  // namespace Norix
