// The level's trunks on the ground: drops them from finished stages with a jump, keeps the map of those lying
// in the world (saved with the progress) and restores the saved ones when the level starts.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/state/DroppedResourceData.h"
#include "game/state/ResourceType.h"
#include "game/world/LevelObjectsSpawner.h"
#include "game/world/Resource.h"
#include "game/world/SaveLoadController.h"

namespace Tractor {

class WorldResourcesController {
public:
    // Trunk to its saved form, in the order the trunks were entered (the order a save writes them in). A key
    // reads null once its trunk has been destroyed; the entry stays until the level ends.
    using DroppedResourcesMap = std::vector<SaveLoadController::DroppedResourceEntry>;

    // Restores the trunks of the saved progress, if any; `spawner` serves every trunk. Trunks that outlive
    // the controller are no longer listened to.
    WorldResourcesController(std::shared_ptr<LevelObjectsSpawner> spawner, SaveLoadController& progress);
    WorldResourcesController(const WorldResourcesController&) = delete;
    WorldResourcesController& operator=(const WorldResourcesController&) = delete;

    // One entry per trunk lying in the world, entered when its jump starts and removed when the body takes
    // it.
    DroppedResourcesMap droppedResources;

    // Drops `number` trunks of `type`, each worth `cost`, jumping from `sourcePosition` (world units) to
    // whole-unit offsets 0 to 4 in x and z, 0.16 above it, in 0.5 s. Nothing happens for 0 or less.
    void DropResource(ResourceType type, std::int32_t number, std::int32_t cost,
                      const Norix::Vec3& sourcePosition);

private:
    void Jump(Resource& resource, const Norix::Vec3& sourcePosition);
    // Adds or replaces the entry of `resource`, keeping its place when it had one.
    void Enter(Resource& resource, const DroppedResourceData& data);
    void Subscribe(Resource& resource);
    void HandleResourceAccepted(Resource& resource);

    std::shared_ptr<LevelObjectsSpawner> objectsSpawner;
    std::vector<Norix::Connection> subscriptions;  // one per drop: a pooled trunk comes back and is heard again
};

}  // namespace Tractor
