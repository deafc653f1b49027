// Looking the level over is a scan of its components; between scans the lists are walked through weak
// references, so objects destroyed in the meantime drop out on their own.
#include "app/BotWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "app/BotView.h"
#include "engine/physics/Collider.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/RepairLogic.h"
#include "game/stations/ShopLogic.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/Ground.h"
#include "game/world/Obstacle.h"
#include "game/world/Resource.h"

namespace Tractor {

namespace {

// Calls to Refresh per full scan. The lists can be this many frames old, which is why the searches
// below test each object again.
constexpr int kRefreshFrames = 10;

// A trunk without an enabled collider, or one still in a movement sequence, does not count as
// lying on the ground.
bool LiesOnGround(const Resource& trunk) {
    const Norix::Collider* collider = trunk.mainCollider.Get();
    return trunk.IsActiveAndEnabled() && collider && collider->Enabled() && !trunk.hasMovementSequence;
}

bool Stands(const DestructedByStepsObject& tree) {
    return !tree.Disabled();
}

}  // namespace

float BotWorld::GroundDistance(const Norix::Vec3& a, const Norix::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

void BotWorld::Refresh(Norix::Engine& engine, double time, bool now) {
    time_ = time;
    // Runs on every call, ahead of the early return, so things given up on come back on time and
    // not at the next scan. The whole list is cleared at once.
    if (time_ >= givenUpClearAt)
        givenUp.clear();
    // After a scan sets the counter to 10, nine calls return here and the tenth scans. Forget sets
    // it to 0, which drops to -1 and scans at once.
    if (!now && --framesToRefresh > 0)
        return;
    framesToRefresh = kRefreshFrames;
    trees.clear();
    for (DestructedByStepsObject* tree : engine.FindComponents<DestructedByStepsObject>()) {
        if (Stands(*tree))
            trees.emplace_back(tree);
    }
    trunks.clear();
    for (Resource* trunk : engine.FindComponents<Resource>()) {
        if (LiesOnGround(*trunk))
            trunks.emplace_back(trunk);
    }
    shop = engine.FindFirstComponent<ShopLogic>();
    trigger = engine.FindFirstComponent<CompleteTrigger>();
    repairStation = engine.FindFirstComponent<RepairLogic>();
    // A station that is absent is passed as null, so the detour is told about its absence as well.
    stationDetour.SetStations({shop ? &shop->GetTransform() : nullptr,
                               repairStation ? &repairStation->GetTransform() : nullptr});
    std::vector<Norix::Transform*> obstacles;
    for (Obstacle* obstacle : engine.FindComponents<Obstacle>())
        obstacles.push_back(&obstacle->GetTransform());
    stationDetour.SetObstacles(obstacles);
    const Ground* ground = engine.FindFirstComponent<Ground>();
    stationDetour.SetField(ground ? &ground->GetTransform() : nullptr);
}

void BotWorld::Forget() {
    trees.clear();
    trunks.clear();
    shop = nullptr;
    trigger = nullptr;
    repairStation = nullptr;
    stationDetour.SetStations({});
    stationDetour.SetObstacles({});
    stationDetour.SetField(nullptr);
    framesToRefresh = 0;
    felling = nullptr;
    backingFrom = nullptr;
    givenUp.clear();
    detourUntil = -1.0;
}

Resource* BotWorld::NearestTrunk(const Norix::Vec3& from) const {
    Resource* nearest = nullptr;
    // Starting from the radius makes it an exclusive limit: a trunk exactly 9 units away is not
    // chosen. Of two equally near trunks the first in the list wins.
    float best = kCollectRadius;
    for (const Norix::Ref<Resource>& ref : trunks) {
        Resource* trunk = ref.Get();
        if (!trunk || !LiesOnGround(*trunk) || IsGivenUp(trunk))
            continue;
        const float distance = GroundDistance(from, trunk->GetTransform().Position());
        if (distance < best) {
            best = distance;
            nearest = trunk;
        }
    }
    return nearest;
}

DestructedByStepsObject* BotWorld::NearestTree(const Norix::Vec3& from, float within) const {
    DestructedByStepsObject* nearest = nullptr;
    float best = within;
    for (const Norix::Ref<DestructedByStepsObject>& ref : trees) {
        DestructedByStepsObject* tree = ref.Get();
        if (!tree || !Stands(*tree) || IsGivenUp(tree))
            continue;
        const float distance = GroundDistance(from, tree->CacheTransform().Position());
        if (distance < best) {
            best = distance;
            nearest = tree;
        }
    }
    return nearest;
}

// Looks only at the tree last passed to SetFelling, not at other trees nearby. While this returns
// a tree, CollectGoal makes no plan.
DestructedByStepsObject* BotWorld::TreeInReach(const Norix::Vec3& from) const {
    DestructedByStepsObject* tree = felling.Get();
    if (!tree || !Stands(*tree) || IsGivenUp(tree) ||
        GroundDistance(from, tree->CacheTransform().Position()) >= kReachedTree)
        return nullptr;
    return tree;
}

Norix::Vec3 BotWorld::TreeApproach(DestructedByStepsObject& tree, const BotView& view) {
    const Norix::Vec3 at = tree.CacheTransform().Position();
    const float distance = GroundDistance(view.position, at);
    // Backing off starts below 2 units and ends above 4.5, and the gap keeps the tractor from
    // switching direction at a single threshold. A tree at 1.5 starts it, at 3 the tractor still
    // backs away, and at 4.6 it heads for the tree again.
    if (backingFrom.Get() != &tree && distance < kUnderTractor && !view.mining)
        backingFrom = &tree;
    if (backingFrom.Get() != &tree)
        return at;
    if (distance > kBackOffDistance) {
        backingFrom = nullptr;
        return at;
    }
    Norix::Vec3 away = view.position - at;
    away.y = 0.0f;
    // With the tree almost exactly under the centre there is no usable direction to normalize, so
    // the tractor's rear is taken instead.
    away = glm::length(away) > 0.1f ? glm::normalize(away) : -view.forward;
    // Measured from the tractor, so the target moves along with it until the distance test above
    // ends the retreat. With the tractor 1 unit from the tree, the target lies 5.5 units from it.
    return view.position + away * kBackOffDistance;
}

void BotWorld::SetFelling(DestructedByStepsObject* tree) {
    felling = tree;
}

void BotWorld::GiveUp(const Norix::Object& thing, double time) {
    givenUp.emplace_back(&thing);
    // One clearing time serves the whole list, so each new entry moves it for the earlier ones
    // too: things given up at 100 and 120 seconds both return at 150.
    givenUpClearAt = time + kGiveUpSeconds;
    if (felling.Get() == &thing)
        felling = nullptr;
}

void BotWorld::GiveUpPile(const Resource& trunk, double time) {
    const Norix::Vec3 at = trunk.GetTransform().Position();
    for (const Norix::Ref<Resource>& ref : trunks) {
        const Resource* other = ref.Get();
        if (other && GroundDistance(at, other->GetTransform().Position()) <= kPileRadius)
            GiveUp(*other, time);
    }
    // Covers a trunk that is no longer in the list. One that is there gets entered twice, which
    // changes nothing, since the lookup only asks whether a match exists.
    GiveUp(trunk, time);
}

// Callers test for null first. An entry whose object was destroyed reads as null and would
// otherwise match a null argument.
bool BotWorld::IsGivenUp(const Norix::Object* thing) const {
    return std::any_of(givenUp.begin(), givenUp.end(),
                       [thing](const Norix::Ref<const Norix::Object>& given) { return given.Get() == thing; });
}

// The end is an absolute game time, and a new request replaces the one before it.
void BotWorld::RequestDetour(const Norix::Vec3& target, double until) {
    detour = target;
    detourUntil = until;
}

}  // namespace Tractor
