// A hook on a state of the vehicle's animation graph: when the state is entered it subscribes the animator
// that entered it to the hub of the Tractor on the animated object (moving or not, wheels or track). Entered
// before the tractor is initialised, it subscribes as soon as the tractor's InitedCallback is raised.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Event.h"
#include "game/tractor/VehicleType.h"

namespace Tractor {

class Tractor;
class TractorStateMachine;

class TractorAnimationInitializer final : public Norix::StateMachineBehaviour {
public:
    // Every entry adds the listeners again (after n entries each event sets the parameters n times).
    void OnStateEnter(Norix::Animator& animator, const Norix::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;

private:
    void Subscribe(const std::shared_ptr<TractorStateMachine>& hub);
    void SubscribeWhenInited();
    void StartMovement();
    void StopMovement();
    void SetWheelsMode(VehicleType vehicleType);

    Norix::Ref<Tractor> current;
    Norix::Ref<Norix::Animator> animator;
    // Three per entry; the hook's listeners go with it.
    std::vector<Norix::Connection> hubConnections;
    // Entries made before the tractor was initialised, waiting for its InitedCallback.
    std::size_t pendingEntries = 0;
    Norix::Connection inited;
};

}  // namespace Tractor
