// The autoplay player. It looks at the running level the way a player looks at the screen (where the trees,
// the trunks on the ground, the shop and the unlocked completion pad are, how full the tractor's body is,
// what the level's hub announces, where the tutorial's arrows and hand are) and plays only through the
// on-screen joystick and the screens' buttons: it follows the tutorial's arrows while they show, fells the
// nearest tree, collects the trunks lying near it, sells at the shop when the body is full, buys upgrades at
// the repair station when it can afford them (through taps on the repair screen, where the tutorial's hand
// points first), and drives onto the completion pad once it appears; it moves on from a completed level by
// tapping the completion screen's button. The project's end-to-end test, soak test and attract mode.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/RepairShopper.h"
#include "app/StationDetour.h"
#include "app/UiTapper.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Norix {
class Engine;
class Joystick;
}  // namespace Norix

namespace Tractor {

class CompleteTrigger;
class RepairLogic;
class DestructedByStepsObject;
class Resource;
class ShopLogic;
class StateMachine;
class Tractor;

class AutoplayBot final : public Norix::Component {
public:
    // What the bot is doing this frame.
    // Tutorial: driving to the place a tutorial arrow stands over.
    enum class Goal : std::uint8_t {
        Wait,
        Fell,
        Collect,
        Sell,
        Complete,
        Unstick,
        NextLevel,
        Repair,
        Tutorial
    };

    // Trunks further away than this (world units) are left for later.
    static constexpr float kCollectRadius = 9.0f;
    // How near (world units) the tractor's centre comes to a station's before it stops there.
    static constexpr float kStationStopDistance = 1.2f;
    // Seconds the bot looks at the completion screen before it presses "next level".
    static constexpr float kNextLevelDelay = 1.0f;
    // Seconds the bot stands at a place a tutorial arrow shows before it takes the lesson up again later.
    static constexpr double kTutorialPlacePatience = 3.0;

    // Puts a bot on its own scene object, which survives level loads; the engine owns it.
    static AutoplayBot& Attach(Norix::Engine& engine);

    Goal CurrentGoal() const { return goal; }
    // Whether the bot buys upgrades at the repair station (true unless told otherwise).
    void SetBuysUpgrades(bool buys) { shopper.buysUpgrades = buys; }

    // Reads the scene and moves the joystick; runs before the level's objects update (it is created first).
    void Update() override;

private:
    struct Scene;  // what the bot sees this frame

    void Play(Tractor& player, Norix::Joystick& stick, int coins);
    // Chooses the goal and the point to drive to.
    Goal Decide(const Scene& scene, Norix::Vec3& target);
    // Drives to `spot` (true while on the way, with `target` set); there, `since` holds when it began
    // standing.
    bool DriveToStand(const Norix::Vec3& spot, const Scene& scene, double& since, Norix::Vec3& target);
    // Drives into the repair station and stands there until its screen opens (or gives the visit up).
    Goal VisitRepairStation(const Scene& scene, Norix::Vec3& target);
    // Drives into `tree`; gives it up for a while when its stage stops changing.
    Goal FellTree(DestructedByStepsObject& tree, const Scene& scene, Norix::Vec3& target);
    // Goes where the tutorial's nearest arrow points; false when no arrow leads anywhere useful now.
    bool FollowTutorial(const Scene& scene, Norix::Vec3& target, Goal& chosen);
    // While the tutorial's hand points at a button on the screen, taps that button (after a look); false when
    // no hand points anywhere.
    bool TapWhereTheHandPoints();
    // Where to drive to fell `tree`: at it, or away from it while it is under the tractor.
    Norix::Vec3 TreeApproach(DestructedByStepsObject& tree, const Scene& scene);
    void Rescan();
    Resource* NearestTrunk(const Norix::Vec3& from) const;
    DestructedByStepsObject* NearestTree(const Norix::Vec3& from, float within) const;
    // Watches for a tractor that does not get anywhere while it should, and picks a way out.
    bool CheckStuck(const Scene& scene, Norix::Vec3& target);
    void Steer(Norix::Joystick& stick, const Norix::Vec3& from, const Norix::Vec3& to) const;
    void PressNextLevel(const std::shared_ptr<StateMachine>& hub);
    // Taps the completion screen's next-level button; false when there is none to tap yet.
    bool TapNextLevelButton();
    UiTapper& Tapper();

    Goal goal = Goal::Wait;
    bool selling = false;
    std::vector<Norix::Ref<DestructedByStepsObject>> trees;
    std::vector<Norix::Ref<Resource>> trunks;
    Norix::Ref<ShopLogic> shop;
    StationDetour stationDetour;  // round the walls of the stations
    Norix::Ref<RepairLogic> repairStation;
    RepairShopper shopper;
    double standingInStationSince = -1.0;
    Norix::Ref<CompleteTrigger> trigger;
    Norix::Ref<Tractor> tractor;
    int framesToRescan = 0;

    // Progress watch: where the tractor was when the watch began, and since when (game seconds).
    Norix::Vec3 watchPosition{0.0f};
    double watchSince = 0.0;
    // A chosen way out of a jam, until `unstickUntil`: mine `obstacle`, or drive along `detour`.
    Norix::Ref<DestructedByStepsObject> obstacle;
    Norix::Vec3 detour{0.0f};
    double unstickUntil = -1.0;
    int detourSide = 1;
    // The tree being felled, and when its stage last changed.
    Norix::Ref<DestructedByStepsObject> felling;
    std::int32_t fellingStep = -1;
    double fellingSince = 0.0;
    // The trunk being fetched, and since when.
    Norix::Ref<Resource> fetching;
    double fetchingSince = 0.0;
    Norix::Ref<DestructedByStepsObject> backingFrom;  // the tree the tractor backs away from
    std::vector<Norix::Ref<Norix::Object>> givenUp;   // trees and trunks that could not be reached
    double givenUpClearAt = 0.0;

    // The completion screen: which hub showed it, and when.
    std::weak_ptr<StateMachine> completedHub;
    double completeSeenAt = -1.0;
    std::optional<UiTapper> tapper;
    double standingOnPadSince = -1.0;
    // Standing at a place a tutorial arrow shows: since when, and until when the arrows are left alone.
    double standingAtPlaceSince = -1.0;
    double tutorialIgnoredUntil = -1.0;
    // When the tutorial's tapping hand was first seen pointing at a button; -1 while none is shown.
    double handSeenAt = -1.0;
};

}  // namespace Tractor
