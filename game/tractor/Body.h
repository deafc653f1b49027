// The tractor's trunk store: takes in trunks that its trigger volume meets while there is room, hops each
// into the next slot of a grid on the vehicle's back and keeps it there, tells stations when the body
// arrives and leaves, and blinks its signalling box while full.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/tractor/BodyPreferences.h"
#include "game/world/Resource.h"

namespace Tractor {

class SignallingBox;
class Tractor;
class TractorConfigurator;
class TractorStateMachine;
class TriggerListener;

class Body {
public:
    // The stored trunks in arrival order, bottom first, top last.
    std::vector<Norix::Ref<Resource>> containedResources;

    // Makes the signalling box from the preferences' template. The configurator and the hub are shared with
    // the tractor; the body's capacity is read from the configurator at every use.
    Body(const BodyPreferences& bodyPreferences, std::shared_ptr<TractorConfigurator> configurator,
         std::shared_ptr<TractorStateMachine> tractorStateMachine);
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    bool IsEmpty() const { return containedResources.empty(); }

    // From now on the body reacts to `bodyTriggerListener` and to every tuning change; `tractor` is what
    // stations are told about.
    void SubscribeOnEvents(Tractor& tractor, TriggerListener* bodyTriggerListener);
    // Removes the listeners SubscribeOnEvents added (to the listener given there). A body that goes takes
    // them with it.
    void UnsubscribeOnEvents(TriggerListener* bodyTriggerListener);

    // Stores the trunk if there is room: it hops into its slot, the hub hears the new count and a push that
    // fills the body starts the signal. False, changing nothing, when the body is full.
    bool TryPush(Resource& resource);
    // Stores a trunk that was in the body when the game was saved, whatever the capacity is at this moment:
    // the saved capacity upgrades are applied only after the tractor is built, and a saved trunk is never
    // dropped.
    void PushSaved(Resource& resource);
    // Takes the top trunk out (null when the body is empty); the caller moves it from now on.
    Resource* Pop();
    // Puts every stored trunk that is not hopping on its slot; called every frame. Allocates nothing.
    void UpdateResourcesPositions();
    // The live list of stored trunks, bottom first.
    std::vector<Norix::Ref<Resource>>& GetContainedResources() { return containedResources; }

    // Reserves room for the capacity, rebuilds the signalling box and stops its signal.
    void RefreshCapacity();

    SignallingBox* GetSignallingBox() const;

    // The slot of the trunk at `currentIndex` in the grid origin's local space: layers fill along the length
    // first, then across, each full layer one elementHeight higher; x and z are centred on the origin.
    static Norix::Vec3 GetPosition(int currentIndex, const BodyPreferences& prefs);
    // Which group of `groupSize` the `number`-th element of a sequence falls into; -1 outside the sequence.
    static int CalculateGroupIndexInNumbersSequence(int number, int sequenceLength, int groupSize);

private:
    void HandleBodyTriggerEnter(Norix::Collider& other);
    void HandleBodyTriggerExit(Norix::Collider& other);
    // Appends the trunk and announces it (steps shared by both pushes).
    void Store(Resource& resource);
    // Starts the hop of the trunk just stored into its slot.
    void MoveObject(Resource& target);
    Norix::Vec3 SlotToWorld(const Norix::Vec3& slot) const;
    std::int32_t Capacity() const;
    void ReserveRoom();

    std::vector<Norix::Vec3> objectsPositions;
    BodyPreferences bodyPreferences;
    Norix::Ref<SignallingBox> signallingBox;
    std::shared_ptr<TractorConfigurator> configurator;
    std::shared_ptr<TractorStateMachine> tractorStateMachine;
    Norix::Ref<Tractor> tractor;
    std::vector<Norix::Connection> connections;  // to the trigger listener and the configurator
};

}  // namespace Tractor
