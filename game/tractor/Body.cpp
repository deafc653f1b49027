// Trunk storage: capacity from the configurator, slots cached per index, hops by tween, stations told on
// entry and exit.
#include "game/tractor/Body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/state/GameAudio.h"
#include "game/state/InteractableWithBodyBuilding.h"
#include "game/tractor/SignallingBox.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/tractor/TractorStateMachine.h"
#include "game/tractor/TriggerListener.h"

namespace Tractor {

namespace {
// Room reserved up front is capped: a capacity from a damaged save must not reserve gigabytes.
constexpr std::int32_t kMaxReservedRoom = 4096;
constexpr float kJumpPower = 2.0f;
constexpr float kJumpDuration = 0.3f;

// Works on a copy, so the caller's preferences stay as they are. Each count is raised on its own:
// 0 across and 4 along becomes 1 and 4.
BodyPreferences Checked(const BodyPreferences& prefs) {
    BodyPreferences checked = prefs;
    if (checked.elementsByWidthNumber < 1 || checked.elementsByLengthNumber < 1) {
        Norix::Log::Warning("Body needs at least one slot across and along; using 1.");
        checked.elementsByWidthNumber = std::max(1, checked.elementsByWidthNumber);
        checked.elementsByLengthNumber = std::max(1, checked.elementsByLengthNumber);
    }
    return checked;
}
}  // namespace

// The configurator must not be null, since Capacity() reads through it. In this constructor the
// parameters hide the members of the same name and have already been moved from, so capacity is
// reached through ReserveRoom() and Capacity(), which see the members.
Body::Body(const BodyPreferences& prefs, std::shared_ptr<TractorConfigurator> configurator,
           std::shared_ptr<TractorStateMachine> tractorStateMachine)
    : bodyPreferences(Checked(prefs)),
      configurator(std::move(configurator)),
      tractorStateMachine(std::move(tractorStateMachine)) {
    General::NorixObjectExtension::LogIfNull(bodyPreferences.center);
    ReserveRoom();
    // Without a template the body still stores trunks: signallingBox stays empty and each use of
    // it tests for that.
    if (General::NorixObjectExtension::LogIfNull(bodyPreferences.signallingBox))
        return;
    Norix::SceneObject* made = Norix::Instantiate(*bodyPreferences.signallingBox);
    if (!made)
        return;
    signallingBox = made->GetComponent<SignallingBox>();
    if (!signallingBox) {
        Norix::Log::Error("Template \"" + bodyPreferences.signallingBox->Path() +
                          "\" has no Tractor.SignallingBox.");
        // The instance is already in the scene, and no handle to it would be kept after this
        // return.
        Norix::Destroy(made);
        return;
    }
    signallingBox->Init(Capacity(), bodyPreferences);
}

// Connections are appended without a check for earlier ones, so call UnsubscribeOnEvents before
// subscribing again; otherwise each trigger contact is handled twice.
void Body::SubscribeOnEvents(Tractor& owner, TriggerListener* bodyTriggerListener) {
    tractor = &owner;
    if (!General::NorixObjectExtension::LogIfNull(bodyTriggerListener)) {
        connections.push_back(
            bodyTriggerListener->TriggerEnterCallback.Connect(this, &Body::HandleBodyTriggerEnter));
        connections.push_back(
            bodyTriggerListener->TriggerExitCallback.Connect(this, &Body::HandleBodyTriggerExit));
    }
    connections.push_back(configurator->UpdatedCallback.Connect(this, &Body::RefreshCapacity));
}

// The argument is not needed: the connections held here cover both the trigger listener and the
// configurator.
void Body::UnsubscribeOnEvents(TriggerListener* /*bodyTriggerListener*/) {
    connections.clear();
}

void Body::HandleBodyTriggerEnter(Norix::Collider& other) {
    Norix::SceneObject& touched = other.GetSceneObject();
    // Stations are tested first, and the return keeps an object that is a station from also being
    // stored as a trunk.
    if (auto* station = touched.GetComponent<InteractableWithBodyBuilding>()) {
        if (Tractor* owner = tractor.Get())
            station->Interact(*owner);
        return;
    }
    if (Resource* resource = touched.GetComponent<Resource>()) {
        // A stored trunk loses its collider so that it cannot be taken in a second time; a refused
        // one keeps it and can be met again once there is room.
        if (TryPush(*resource))
            other.SetEnabled(false);
    }
}

void Body::HandleBodyTriggerExit(Norix::Collider& other) {
    if (auto* station = other.GetSceneObject().GetComponent<InteractableWithBodyBuilding>())
        station->EndInteraction();
}

bool Body::TryPush(Resource& resource) {
    const std::int32_t capacity = Capacity();
    // At or above, not just equal, because PushSaved can take the count past the capacity. The
    // signed 64-bit comparison makes a negative capacity read as full instead of wrapping to a
    // huge number.
    if (static_cast<std::int64_t>(containedResources.size()) >= capacity)
        return false;
    // Reached when the vector is full but the tuning allows more. With a capacity of 5000, the
    // capped reservation of 4096 changes nothing here and the append in Store grows the vector by
    // itself.
    if (containedResources.size() == containedResources.capacity() &&
        static_cast<std::int64_t>(containedResources.capacity()) < capacity)
        RefreshCapacity();
    Store(resource);
    GameAudio::Of(resource.GetSceneObject().GetEngine()).Play(&GameSounds::pickup);
    return true;
}

void Body::PushSaved(Resource& resource) {
    Store(resource);
}

// The trunk must be appended first: MoveObject takes its slot index from the list's size, and the
// hub is given the new count.
void Body::Store(Resource& resource) {
    containedResources.emplace_back(&resource);
    resource.InvokeAcceptedCallback();
    MoveObject(resource);
    const int count = static_cast<int>(containedResources.size());
    tractorStateMachine->HandleBodyContainedResourceNumberChanged(count);
    if (count >= Capacity()) {
        if (SignallingBox* box = signallingBox.Get())
            box->StartSignal();
    }
}

void Body::MoveObject(Resource& target) {
    const std::size_t index = containedResources.size() - 1;
    // Adds at most one slot, at the index of the trunk just stored. Pop leaves the slots in place,
    // so a later trunk at the same index reuses the position.
    if (objectsPositions.size() < containedResources.size())
        objectsPositions.push_back(GetPosition(static_cast<int>(index), bodyPreferences));
    const Norix::Transform* center = bodyPreferences.center.Get();
    if (!center)
        return;
    // The landing point is fixed when the hop starts, one forward vector of the grid origin beyond
    // the slot. The tractor may move meanwhile; when the hop is over, UpdateResourcesPositions
    // puts the trunk on the slot itself.
    const Norix::Vec3 end = SlotToWorld(objectsPositions[index]) + center->Forward();
    target.ReplaceMovementSequence(
        Norix::Tweens::Jump(target.CacheTransform(), end, kJumpPower, 1, kJumpDuration)
            .SetLink(target.GetSceneObject()));
}

// Taking from the back leaves the index of each lower trunk unchanged, and with it the slot.
Resource* Body::Pop() {
    // A trunk destroyed by other code while stored is dropped on the way to the top.
    while (!containedResources.empty() && !containedResources.back())
        containedResources.pop_back();
    if (containedResources.empty())
        return nullptr;
    Resource* top = containedResources.back().Get();
    containedResources.pop_back();
    // Told after the removal, so the hub hears the number of entries that remain.
    tractorStateMachine->HandleBodyContainedResourceNumberChanged(
        static_cast<int>(containedResources.size()));
    if (SignallingBox* box = signallingBox.Get())
        box->StopSignal();
    return top;
}

void Body::UpdateResourcesPositions() {
    const Norix::Transform* center = bodyPreferences.center.Get();
    if (!center)
        return;
    const Norix::Quat rotation = center->Rotation();
    // The shorter length bounds the loop, so a trunk without a cached slot is never looked up.
    const std::size_t count = std::min(containedResources.size(), objectsPositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        Resource* resource = containedResources[i].Get();
        // A hopping trunk is left to its tween, which would otherwise fight with this write each
        // frame. A destroyed one is passed over but keeps its index, so the trunks above it do not
        // drop.
        if (!resource || resource->hasMovementSequence)
            continue;
        resource->CacheTransform().SetPositionAndRotation(SlotToWorld(objectsPositions[i]), rotation);
    }
}

// Runs on each tuning change and from TryPush. Reserving never shrinks a vector or removes
// entries, so a lowered capacity leaves the stored trunks alone.
void Body::RefreshCapacity() {
    ReserveRoom();
    if (SignallingBox* box = signallingBox.Get()) {
        box->Init(Capacity(), bodyPreferences);
        box->StopSignal();
    }
}

SignallingBox* Body::GetSignallingBox() const {
    return signallingBox.Get();
}

// Needs a live grid origin; MoveObject and UpdateResourcesPositions return early when there is
// none.
Norix::Vec3 Body::SlotToWorld(const Norix::Vec3& slot) const {
    return bodyPreferences.center->TransformPoint(slot);
}

std::int32_t Body::Capacity() const {
    return configurator->Data().bodyCapacity;
}

void Body::ReserveRoom() {
    // The lower bound matters as much as the cap: a negative capacity cast to an unsigned size
    // would ask for an enormous reservation.
    const auto room = static_cast<std::size_t>(std::clamp(Capacity(), 0, kMaxReservedRoom));
    containedResources.reserve(room);
    objectsPositions.reserve(room);
}

// With 2 slots across, 3 along and pitches of 1, index 10 gives layer 1 (10 / 6), local 4 and
// group 1, so x = 1 - 0.5 = 0.5, y = 1 and z = 1 - 1 = 0. The counts are clamped again because any
// preferences may be passed in.
Norix::Vec3 Body::GetPosition(int currentIndex, const BodyPreferences& prefs) {
    const int width = std::max(1, prefs.elementsByWidthNumber);
    const int length = std::max(1, prefs.elementsByLengthNumber);
    const int slotsPerLayer = width * length;
    const int layer =
        static_cast<int>(std::floor(static_cast<float>(currentIndex) / static_cast<float>(slotsPerLayer)));
    const int local = currentIndex - slotsPerLayer * layer;
    const int groupSize = slotsPerLayer / width;
    const int group = CalculateGroupIndexInNumbersSequence(local, slotsPerLayer, groupSize);
    return Norix::Vec3(prefs.elementWidth * static_cast<float>(group) -
                           prefs.elementWidth * static_cast<float>(width - 1) * 0.5f,
                       prefs.elementHeight * static_cast<float>(layer),
                       prefs.elementLength * static_cast<float>(local % length) -
                           prefs.elementLength * static_cast<float>(length - 1) * 0.5f);
}

// For number 4 in a sequence of 6 with groups of 3, the share 0.667 times 2 groups is 1.33, so
// group 1. Number 6 gives 2, which is past the last group, so -1.
int Body::CalculateGroupIndexInNumbersSequence(int number, int sequenceLength, int groupSize) {
    if (number < 0 || sequenceLength <= 0 || groupSize <= 0)
        return -1;
    const float share = static_cast<float>(number) / static_cast<float>(sequenceLength);
    const float groups = static_cast<float>(sequenceLength) / static_cast<float>(groupSize);
    const int group = static_cast<int>(std::floor(share * groups));
    return group < sequenceLength / groupSize ? group : -1;
}

}  // namespace Tractor
