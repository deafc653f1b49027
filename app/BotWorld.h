// What the autoplay bot knows of the running level, as a player glancing at the screen would: the standing
// trees, the trunks lying on the ground, the shop, the unlocked completion pad; and what it keeps in mind: the
// tree it is felling, the things it has given up on for a while, and a detour it has chosen.
#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace Norix {
class Engine;
}

namespace Tractor {

class CompleteTrigger;
class DestructedByStepsObject;
class Resource;
class ShopLogic;

class BotWorld {
public:
    // Trunks further away than this (world units) are left for later.
    static constexpr float kCollectRadius = 9.0f;
    // Within this distance (world units, centre to centre) the crusher is at the tree.
    static constexpr float kReachedTree = 4.5f;
    // Game seconds something given up on is left alone.
    static constexpr double kGiveUpSeconds = 30.0;
    // How near (world units) the tractor's centre comes to a station's before it stops there.
    static constexpr float kStationStopDistance = 1.2f;

    // Distance on the ground (x and z) between two world points.
    static float GroundDistance(const Norix::Vec3& a, const Norix::Vec3& b);

    // Looks the level over again every few frames (every frame when `now` is asked for).
    void Refresh(Norix::Engine& engine, double time, bool now = false);
    // A new level: forgets the old one's objects, the given-up list and any detour.
    void Forget();

    ShopLogic* Shop() const { return shop.Get(); }
    // The completion pad, once it has been unlocked (shown).
    CompleteTrigger* Trigger() const { return trigger.Get(); }
    // The nearest trunk lying on the ground within kCollectRadius, not given up; null when none.
    Resource* NearestTrunk(const Norix::Vec3& from) const;
    // The nearest standing tree within `within`, not given up; null when none.
    DestructedByStepsObject* NearestTree(const Norix::Vec3& from, float within) const;

    // The tree being felled, when it still stands within reach of `from`.
    DestructedByStepsObject* TreeInReach(const Norix::Vec3& from) const;
    void SetFelling(DestructedByStepsObject* tree);

    // Leaves `thing` alone for kGiveUpSeconds from `time`.
    void GiveUp(const Norix::Object& thing, double time);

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
    Norix::Ref<CompleteTrigger> trigger;
    int framesToRefresh = 0;
    double time_ = 0.0;

    Norix::Ref<DestructedByStepsObject> felling;
    std::vector<Norix::Ref<const Norix::Object>> givenUp;
    double givenUpClearAt = 0.0;
    Norix::Vec3 detour{0.0f};
    double detourUntil = -1.0;
};

}  // namespace Tractor
