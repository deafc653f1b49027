// What the autoplay bot knows of the running level, as a player glancing at the screen would: the standing
// trees, the trunks lying on the ground, the shop, the unlocked completion pad; and what it keeps in mind: the
// tree it is felling, the things it has given up on for a while, and a detour it has chosen.
#pragma once

#include <vector>

#include "app/StationDetour.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace Norix {
class Engine;
}

namespace Tractor {

class CompleteTrigger;
class DestructedByStepsObject;
class RepairLogic;
class Resource;
class ShopLogic;
struct BotView;

class BotWorld {
public:
    // Trunks further away than this (world units) are left for later.
    static constexpr float kCollectRadius = 9.0f;
    // Within this distance (world units, centre to centre) the crusher is at the tree.
    static constexpr float kReachedTree = 4.5f;
    // Game seconds something given up on is left alone.
    static constexpr double kGiveUpSeconds = 30.0;
    // Trunks this near (world units) to one given up are taken to lie in the same place.
    static constexpr float kPileRadius = 2.0f;
    // How near (world units) the tractor's centre comes to a station's before it stops there.
    static constexpr float kStationStopDistance = 1.2f;
    // A tree nearer than this (world units, centre to centre) that the crusher does not touch is under the
    // tractor; the bot backs away this far before it comes at the tree again.
    static constexpr float kUnderTractor = 2.0f;
    static constexpr float kBackOffDistance = 4.5f;

    // Distance on the ground (x and z) between two world points.
    static float GroundDistance(const Norix::Vec3& a, const Norix::Vec3& b);

    // Looks the level over again every few frames (every frame when `now` is asked for).
    void Refresh(Norix::Engine& engine, double time, bool now = false);
    // A new level: forgets the old one's objects, the given-up list and any detour.
    void Forget();

    ShopLogic* Shop() const { return shop.Get(); }
    RepairLogic* RepairStation() const { return repairStation.Get(); }
    // The completion pad, once it has been unlocked (shown).
    CompleteTrigger* Trigger() const { return trigger.Get(); }
    // The nearest trunk lying on the ground within kCollectRadius, not given up; null when none.
    Resource* NearestTrunk(const Norix::Vec3& from) const;
    // The nearest standing tree within `within`, not given up; null when none.
    DestructedByStepsObject* NearestTree(const Norix::Vec3& from, float within) const;

    // The tree being felled, when it still stands within reach of `from`.
    DestructedByStepsObject* TreeInReach(const Norix::Vec3& from) const;
    void SetFelling(DestructedByStepsObject* tree);

    // Where to drive to fell `tree`: at it, or away from it while it is under the tractor (which drives where
    // the stick points and can carry a tree in under its body while it turns), until it is far enough to come
    // at again.
    Norix::Vec3 TreeApproach(DestructedByStepsObject& tree, const BotView& view);
    // Where to drive now on the way to `to`: round the stations' walls and the obstacles (StationDetour).
    Norix::Vec3 Waypoint(const Norix::Vec3& from, const Norix::Vec3& to) const {
        return stationDetour.Waypoint(from, to);
    }

    // Leaves `thing` alone for kGiveUpSeconds from `time`.
    void GiveUp(const Norix::Object& thing, double time);
    // Leaves every trunk lying within kPileRadius of `trunk` alone with it: a pile out of reach would otherwise
    // be tried trunk by trunk, for ever.
    void GiveUpPile(const Resource& trunk, double time);

    // Drive towards `target` until `until` (game seconds), whatever else there is to do.
    void RequestDetour(const Norix::Vec3& target, double until);
    bool DetourActive(double time) const { return time < detourUntil; }
    const Norix::Vec3& Detour() const { return detour; }
    void EndDetour() { detourUntil = -1.0; }

private:
    bool IsGivenUp(const Norix::Object* thing) const;

    std::vector<Norix::Ref<DestructedByStepsObject>> trees;
    std::vector<Norix::Ref<Resource>> trunks;
    Norix::Ref<ShopLogic> shop;
    Norix::Ref<RepairLogic> repairStation;
    StationDetour stationDetour;
    Norix::Ref<CompleteTrigger> trigger;
    Norix::Ref<DestructedByStepsObject> backingFrom;  // the tree the tractor backs away from
    int framesToRefresh = 0;
    double time_ = 0.0;

    Norix::Ref<DestructedByStepsObject> felling;
    std::vector<Norix::Ref<const Norix::Object>> givenUp;
    double givenUpClearAt = 0.0;
    Norix::Vec3 detour{0.0f};
    double detourUntil = -1.0;
};

}  // namespace Tractor
