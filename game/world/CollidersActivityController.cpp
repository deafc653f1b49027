// The periodic collider pass over the level's destructible objects, on squared distances only.
#include "game/world/CollidersActivityController.h"

namespace Tractor {

// Switches colliders from a repeating routine: starting launches it on the container, and each
// round waits, then runs RefreshPass. The container, the tractor and the objects are held as
// handles that are looked up and checked at each use, so one that has gone is skipped. The stored
// routine handle links start, stop and destructor, which is how a running routine is found and
// ended.
CollidersActivityController::CollidersActivityController(
    Norix::Component* refreshRoutinesContainer, Norix::Transform* tractorTransform,
    std::vector<Norix::Ref<DestructedByStepsObject>> destructedByStepsObjects,
    CollidersRefreshPreferences prefs)
    : refreshRoutinesContainer(refreshRoutinesContainer),
      tractorTransform(tractorTransform),
      destructedByStepsObjects(std::move(destructedByStepsObjects)),
      prefs(prefs) {}

CollidersActivityController::~CollidersActivityController() {
    StopRefreshDestructedByStepsObject();
}

void CollidersActivityController::StartRefreshDestructedByStepsObject() {
    Norix::Component* container = refreshRoutinesContainer.Get();
    if (!container)
        return;
    // One routine at a time: a second start replaces the first instead of doubling the passes.
    if (refreshDestructedByStepsObjectRoutine)
        container->StopRoutine(refreshDestructedByStepsObjectRoutine);
    refreshDestructedByStepsObjectRoutine = container->StartRoutine(RefreshRoutine());
}

void CollidersActivityController::StopRefreshDestructedByStepsObject() {
    Norix::Component* container = refreshRoutinesContainer.Get();
    if (!container)
        return;
    if (refreshDestructedByStepsObjectRoutine)
        container->StopRoutine(refreshDestructedByStepsObjectRoutine);
    // Clearing the handle lets the destructor follow an explicit stop without stopping the same
    // routine twice.
    refreshDestructedByStepsObjectRoutine = {};
}

Norix::Routine CollidersActivityController::RefreshRoutine() {
    for (;;) {
        // The wait comes first, so the first pass runs one delay after the start.
        co_await Norix::WaitSeconds{prefs.updateDelay};
        RefreshPass();
    }
}

void CollidersActivityController::RefreshPass() {
    const Norix::Transform* tractor = tractorTransform.Get();
    if (!tractor)
        return;
    const Norix::Vec3 tractorPosition = tractor->Position();
    const Norix::Vec3 moved = tractorPosition - lastHandledTractorPosition;
    // With the default 5, a move of (1, 0, 2) gives 1 + 4 = 5 and the pass runs; (2, 0, 0) gives 4
    // and is skipped.
    if (glm::dot(moved, moved) < prefs.tractorSqrOffsetForRefresh)
        return;
    // Stored only when a pass goes ahead, so small moves add up until they reach the limit.
    lastHandledTractorPosition = tractorPosition;
    for (const auto& handle : destructedByStepsObjects) {
        DestructedByStepsObject* object = handle.Get();
        if (!object || object->Disabled())
            continue;
        Norix::Collider* collider = object->mainCollider.Get();
        if (!collider)
            continue;
        const Norix::Vec3 offset = tractorPosition - object->CacheTransform().Position();
        // With the default 350, 18 units give 324 and enable the collider; 19 give 361 and disable
        // it.
        collider->SetEnabled(glm::dot(offset, offset) < prefs.maxSqrDistanceForEnable);
    }
}

}  // namespace Tractor
