// Trunk drops, the map of trunks lying in the world, and its restore from the saved progress.
#include "game/world/WorldResourcesController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/tween/Tweens.h"
#include "game/state/ProjectData.h"

namespace Tractor {

namespace {

// Shapes the jump of a dropped trunk; the code below uses it to keep the map of trunks on the
// ground. A trunk comes from the spawner, either restored at its saved place or sent jumping from
// a source, is entered in the map with its saved form, and is then listened to. Its acceptance
// event takes the entry out again.
constexpr float kDropStartHeight = 1.0f;
constexpr float kLandingHeight = 0.16f;
constexpr int kLandingSpread = 5;  // whole-unit offsets 0 to 4
constexpr float kJumpPower = 3.0f;
constexpr float kJumpDuration = 0.5f;

}  // namespace

WorldResourcesController::WorldResourcesController(std::shared_ptr<LevelObjectsSpawner> spawner,
                                                   SaveLoadController& progress)
    : objectsSpawner(std::move(spawner)) {
    ProjectData saved;
    // Without a spawner or a readable record the map starts empty, and later drops still work if
    // there is a spawner.
    if (!objectsSpawner || !progress.TryGet(saved))
        return;
    for (const DroppedResourceData& data : saved.droppedResources) {
        Resource* resource = objectsSpawner->SpawnResource(data.type);
        if (!resource)
            continue;
        resource->CacheTransform().SetPosition(data.position);
        resource->cost = data.cost;
        Enter(*resource, data);
        Subscribe(*resource);
    }
}

void WorldResourcesController::DropResource(ResourceType type, std::int32_t number, std::int32_t cost,
                                            const Norix::Vec3& sourcePosition) {
    if (!objectsSpawner)
        return;
    for (std::int32_t i = 0; i < number; ++i) {
        Resource* resource = objectsSpawner->SpawnResource(type);
        if (!resource)
            continue;
        // The cost must be set before Jump, which copies it into the trunk's saved form.
        resource->cost = cost;
        Jump(*resource, sourcePosition);
        Subscribe(*resource);
    }
}

void WorldResourcesController::Jump(Resource& resource, const Norix::Vec3& sourcePosition) {
    Norix::Random& random = resource.GetSceneObject().GetEngine().GetRandom();
    // The upper bound is exclusive, so 5 gives whole numbers from 0 to 4.
    const int a = random.Range(0, kLandingSpread);
    const int b = random.Range(0, kLandingSpread);
    Norix::Transform& transform = resource.CacheTransform();
    transform.SetPosition(sourcePosition + Norix::Vec3(0.0f, kDropStartHeight, 0.0f));
    // From a source at (10, 0, 20) with offsets 3 and 1, the trunk starts at (10, 1, 20) and lands
    // at (13, 0.16, 21).
    const Norix::Vec3 landing(sourcePosition.x + static_cast<float>(a), sourcePosition.y + kLandingHeight,
                              sourcePosition.z + static_cast<float>(b));
    Norix::Tween jump = Norix::Tweens::Jump(transform, landing, kJumpPower, 1, kJumpDuration);
    jump.SetLink(resource.GetSceneObject());
    // This also marks the trunk as moving, so the body leaves it alone until the jump completes.
    resource.ReplaceMovementSequence(jump);
    // The landing point is entered, not the current position, so a save made during the jump
    // restores the trunk on the ground and not in mid-air.
    Enter(resource, DroppedResourceData(resource.Type(), landing, resource.cost));
}

void WorldResourcesController::Enter(Resource& resource, const DroppedResourceData& data) {
    for (auto& [trunk, entry] : droppedResources) {
        // Trunks are matched by identity. One that is dropped again while its entry is still there
        // gets new data in the old place, not a second entry.
        if (trunk.Get() == &resource) {
            entry = data;
            return;
        }
    }
    droppedResources.emplace_back(&resource, data);
}

void WorldResourcesController::Subscribe(Resource& resource) {
    subscriptions.push_back(
        resource.AcceptingCallback.Connect(this, &WorldResourcesController::HandleResourceAccepted));
}

void WorldResourcesController::HandleResourceAccepted(Resource& resource) {
    const auto entry = std::find_if(droppedResources.begin(), droppedResources.end(),
                                    [&](const auto& pair) { return pair.first.Get() == &resource; });
    // An accepted trunk without an entry is only logged, and the map stays as it is.
    if (entry == droppedResources.end()) {
        const std::string text = resource.GetSceneObject().Name() + " (" + Norix::TypeName<Resource>() + ")";
        Norix::Log::Info("droppedResources not contains resource: " + text, &resource);
        return;
    }
    droppedResources.erase(entry);
}

}  // namespace Tractor
