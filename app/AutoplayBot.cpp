// The bot's choices, in order of priority: the completion pad once unlocked, the shop when the body is full,
// a trunk lying nearby, where a tutorial arrow points, the nearest standing tree; with a watch for jams (a
// tree in the way, a wall).
#include "app/AutoplayBot.h"
#include "app/TutorialFollower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "framework/registry/MC.h"
#include "game/state/StateMachine.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/RepairLogic.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Miner.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/ui/CompleteScreen.h"
#include "game/ui/repair/RepairScreen.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/Ground.h"
#include "game/world/Obstacle.h"
#include "game/world/Resource.h"

namespace Tractor {

namespace {

constexpr int kRescanFrames = 10;
// A tractor that should move but has covered less than this (world units) in a watch period is jammed.
constexpr float kJamDistance = 0.3f;
constexpr double kWatchSeconds = 1.5;
constexpr double kDetourSeconds = 1.0;
// Trees within this distance of a jammed tractor are taken to be in the way.
constexpr float kObstacleRadius = 5.0f;
// A tree whose stage has not changed for this long is not being hit; a trunk not reached in this time is out
// of reach. Both are left alone for a while.
constexpr double kFellingPatience = 12.0;
constexpr double kFetchingPatience = 8.0;
constexpr double kGiveUpSeconds = 30.0;
// Within this distance (world units, centre to centre) the crusher is at the tree.
constexpr float kReachedTree = 4.5f;
// Standing on the pad this long without the completion starting means the body entered it standing still.
constexpr double kPadPatience = 1.0;
// Standing in the repair station this long without its screen opening means it will not open this visit.
constexpr double kStationPatience = 2.0;
// A tree nearer than this (world units, centre to centre) that the crusher does not touch has ended up under
// the tractor, which drives where the stick points and can carry a tree in under its body while it turns: the
// bot backs away this far before it comes at the tree again.
constexpr float kUnderTractor = 2.0f;
constexpr float kBackOffDistance = 4.5f;

float GroundDistance(const Norix::Vec3& a, const Norix::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

bool LiesOnGround(const Resource& trunk) {
    const Norix::Collider* collider = trunk.mainCollider.Get();
    return trunk.IsActiveAndEnabled() && collider && collider->Enabled() && !trunk.hasMovementSequence;
}

}  // namespace

struct AutoplayBot::Scene {
    Norix::Vec3 position;
    Norix::Vec3 forward;
    bool mining = false;  // the crusher touches a tree
    int coins = 0;
    int bodyCount = 0;
    int bodyCapacity = 0;
    double now = 0.0;
};

AutoplayBot& AutoplayBot::Attach(Norix::Engine& engine) {
    Norix::SceneObject& object = engine.CreateObject("AutoplayBot");
    engine.DontDestroyOnLoad(object);
    return *object.AddComponent<AutoplayBot>();
}

void AutoplayBot::Update() {
    Tapper().Update();
    if (!tractor || !tractor->IsInitialized()) {
        tractor = GetSceneObject().GetEngine().FindFirstComponent<Tractor>();
        framesToRescan = 0;
    }
    std::shared_ptr<StateMachine> hub;
    General::MC::Instance().GetSingleComponent(this, hub);
    if (hub && hub->CurrentGameState() == GameState::Complete) {
        goal = Goal::NextLevel;
        PressNextLevel(hub);
        return;
    }
    if (hub && hub->CurrentGameState() == GameState::Repair) {
        goal = Goal::Repair;
        if (!TapWhereTheHandPoints()) {
            if (auto* screen = GetSceneObject().GetEngine().FindFirstComponent<UI::RepairScreen>())
                shopper.Shop(*screen, Tapper(), Norix::Time::TimeSinceStart());
        }
        return;
    }
    Norix::Joystick* stick = tractor ? tractor->joystick.Get() : nullptr;
    if (!tractor || !tractor->IsInitialized() || !stick || !stick->IsActiveAndEnabled() || !hub ||
        hub->CurrentGameState() != GameState::Game) {
        // Nothing to steer: the level is loading, the completion has taken the joystick, or a screen is open.
        goal = Goal::Wait;
        return;
    }
    Play(*tractor, *stick, hub->CurrentCoinsAmount());
}

void AutoplayBot::Play(Tractor& player, Norix::Joystick& stick, int coins) {
    if (--framesToRescan <= 0)
        Rescan();
    Scene scene;
    scene.position = player.CacheTransform().Position();
    scene.forward = player.CacheTransform().Forward();
    scene.mining = player.miner && player.miner->IsMiningNow();
    scene.bodyCount = player.ContainedResourcesNumber();
    scene.coins = coins;
    scene.bodyCapacity = player.configurator ? player.configurator->Data().bodyCapacity : 0;
    scene.now = Norix::Time::TimeSinceStart();

    Norix::Vec3 target = scene.position;
    goal = Decide(scene, target);
    if (CheckStuck(scene, target))
        goal = Goal::Unstick;
    target = stationDetour.Waypoint(scene.position, target);
    if (goal == Goal::Wait)
        stick.Release();
    else
        Steer(stick, scene.position, target);
}

AutoplayBot::Goal AutoplayBot::Decide(const Scene& scene, Norix::Vec3& target) {
    if (scene.now >= givenUpClearAt)
        givenUp.clear();

    // The pad: stop on it; if the body arrived standing still (nothing starts), back off and come again.
    if (trigger && !trigger->HasStarted()) {
        const Norix::Vec3 pad = trigger->GetTransform().Position();
        if (DriveToStand(pad, scene, standingOnPadSince, target))
            return Goal::Complete;
        if (scene.now - standingOnPadSince < kPadPatience)
            return Goal::Wait;
        target = pad - Norix::Vec3(0.0f, 0.0f, 8.0f);
        obstacle.Reset();
        detour = target;
        unstickUntil = scene.now + kDetourSeconds;
        standingOnPadSince = -1.0;
        return Goal::Unstick;
    }
    if (trigger && trigger->HasStarted())
        return Goal::Wait;

    // The shop: go when full, stay until the body is empty.
    if (scene.bodyCapacity > 0 && scene.bodyCount >= scene.bodyCapacity)
        selling = true;
    if (selling && scene.bodyCount == 0)
        selling = false;
    if (selling && shop) {
        const Norix::Vec3 counter = shop->GetTransform().Position();
        if (GroundDistance(scene.position, counter) <= kStationStopDistance)
            return Goal::Wait;
        target = counter;
        return Goal::Sell;
    }

    if (!selling && repairStation && repairStation->Enabled() && shopper.WantsToVisit(scene.coins, scene.now))
        return VisitRepairStation(scene, target);
    standingInStationSince = -1.0;

    // A tree the crusher has reached is felled to the end first: its trunks land around it, often behind it.
    if (DestructedByStepsObject* tree = felling.Get();
        tree && !tree->Disabled() &&
        GroundDistance(scene.position, tree->CacheTransform().Position()) < kReachedTree) {
        return FellTree(*tree, scene, target);
    }
    if (scene.bodyCount < scene.bodyCapacity) {
        if (Resource* trunk = NearestTrunk(scene.position)) {
            if (fetching.Get() != trunk) {
                fetching = trunk;
                fetchingSince = scene.now;
            } else if (scene.now - fetchingSince > kFetchingPatience) {
                givenUp.emplace_back(trunk);
                givenUpClearAt = scene.now + kGiveUpSeconds;
                fetching = nullptr;
            }
            target = trunk->GetTransform().Position();
            return Goal::Collect;
        }
    }
    fetching = nullptr;

    if (Goal lesson = Goal::Wait; FollowTutorial(scene, target, lesson))
        return lesson;
    if (DestructedByStepsObject* tree = NearestTree(scene.position, std::numeric_limits<float>::max()))
        return FellTree(*tree, scene, target);
    // Nothing left to fell and the pad still locked: sell what there is.
    if (scene.bodyCount > 0 && shop) {
        selling = true;
        target = shop->GetTransform().Position();
        return Goal::Sell;
    }
    return Goal::Wait;
}

AutoplayBot::Goal AutoplayBot::VisitRepairStation(const Scene& scene, Norix::Vec3& target) {
    if (DriveToStand(repairStation->GetTransform().Position(), scene, standingInStationSince, target))
        return Goal::Repair;
    if (scene.now - standingInStationSince > kStationPatience) {
        shopper.VisitFailed(scene.now);
        standingInStationSince = -1.0;
    }
    return Goal::Wait;
}

bool AutoplayBot::DriveToStand(const Norix::Vec3& spot, const Scene& scene, double& since,
                               Norix::Vec3& target) {
    if (GroundDistance(scene.position, spot) > kStationStopDistance) {
        since = -1.0;
        target = spot;
        return true;
    }
    if (since < 0.0)
        since = scene.now;
    return false;
}

AutoplayBot::Goal AutoplayBot::FellTree(DestructedByStepsObject& tree, const Scene& scene,
                                        Norix::Vec3& target) {
    if (felling.Get() != &tree || tree.currentStep != fellingStep) {
        felling = &tree;
        fellingStep = tree.currentStep;
        fellingSince = scene.now;
    } else if (scene.now - fellingSince > kFellingPatience) {
        givenUp.emplace_back(&tree);
        givenUpClearAt = scene.now + kGiveUpSeconds;
        felling = nullptr;
    }
    target = TreeApproach(tree, scene);
    return Goal::Fell;
}

bool AutoplayBot::FollowTutorial(const Scene& scene, Norix::Vec3& target, Goal& chosen) {
    if (scene.now < tutorialIgnoredUntil)
        return false;
    const TutorialFollower::Lead lead = TutorialFollower::Read(GetSceneObject().GetEngine(), scene.position);
    if (lead.kind != TutorialFollower::Kind::Place)
        standingAtPlaceSince = -1.0;
    switch (lead.kind) {
        case TutorialFollower::Kind::Tree:
            chosen = FellTree(*lead.tree, scene, target);
            return true;
        case TutorialFollower::Kind::Shop:
            // With nothing to sell, trunks come first.
            if (scene.bodyCount == 0)
                return false;
            selling = true;
            target = lead.point;
            chosen = Goal::Sell;
            return true;
        case TutorialFollower::Kind::Place:
            // The lesson there is a purchase, which a bot told to buy nothing leaves alone.
            if (!shopper.buysUpgrades)
                return false;
            if (DriveToStand(lead.point, scene, standingAtPlaceSince, target)) {
                chosen = Goal::Tutorial;
                return true;
            }
            if (scene.now - standingAtPlaceSince < kTutorialPlacePatience) {
                chosen = Goal::Wait;
                return true;
            }
            // Nothing happens there now: play on and come back later.
            standingAtPlaceSince = -1.0;
            tutorialIgnoredUntil = scene.now + kGiveUpSeconds;
            return false;
        case TutorialFollower::Kind::None:
            return false;
    }
    return false;
}

bool AutoplayBot::TapWhereTheHandPoints() {
    Norix::RectTransform* button = TutorialFollower::PointedButton(GetSceneObject().GetEngine());
    const double now = Norix::Time::TimeSinceStart();
    if (!button) {
        handSeenAt = -1.0;
        return false;
    }
    // A newcomer looks at the hand for a moment (and the screen slides in) before tapping. The narrowed
    // screen has no close button, so this is its only way out, even for a bot told to buy nothing.
    if (handSeenAt < 0.0)
        handSeenAt = now;
    if (now - handSeenAt >= RepairShopper::kLookSeconds && !Tapper().IsTapping())
        Tapper().Tap(*button);
    return true;
}

Norix::Vec3 AutoplayBot::TreeApproach(DestructedByStepsObject& tree, const Scene& scene) {
    const Norix::Vec3 at = tree.CacheTransform().Position();
    const float distance = GroundDistance(scene.position, at);
    if (backingFrom.Get() != &tree && distance < kUnderTractor && !scene.mining)
        backingFrom = &tree;
    if (backingFrom.Get() != &tree)
        return at;
    if (distance > kBackOffDistance) {
        backingFrom = nullptr;
        return at;
    }
    Norix::Vec3 away = scene.position - at;
    away.y = 0.0f;
    away = glm::length(away) > 0.1f ? glm::normalize(away) : -scene.forward;
    return scene.position + away * kBackOffDistance;
}

bool AutoplayBot::CheckStuck(const Scene& scene, Norix::Vec3& target) {
    if (scene.now < unstickUntil) {
        if (obstacle && !obstacle->Disabled()) {
            target = TreeApproach(*obstacle, scene);
            return true;
        }
        if (!obstacle.IsSet()) {
            target = detour;
            return true;
        }
        obstacle = nullptr;
        unstickUntil = -1.0;
        // The way out is over: watch the drive afresh from here.
        watchPosition = scene.position;
        watchSince = scene.now;
    }
    // Standing at a tree with the crusher on it is felling it; waiting at a station is meant. Only drives are
    // watched, the way to a tree too.
    const bool driving = goal == Goal::Collect || goal == Goal::Sell || goal == Goal::Complete ||
                         goal == Goal::Repair || goal == Goal::Tutorial ||
                         (goal == Goal::Fell && !scene.mining);
    if (!driving || GroundDistance(scene.position, watchPosition) >= kJamDistance) {
        watchPosition = scene.position;
        watchSince = scene.now;
        return false;
    }
    if (scene.now - watchSince < kWatchSeconds)
        return false;
    watchPosition = scene.position;
    watchSince = scene.now;
    if (DestructedByStepsObject* blocking = NearestTree(scene.position, kObstacleRadius)) {
        // A tree stands in the way: fell it (until it falls, however long that takes).
        obstacle = blocking;
        unstickUntil = std::numeric_limits<double>::max();
        target = blocking->CacheTransform().Position();
        return true;
    }
    // A wall or a corner: go round it, to one side and then the other on the next jam.
    Norix::Vec3 ahead = target - scene.position;
    ahead.y = 0.0f;
    const Norix::Vec3 side = Norix::Vec3(-ahead.z, 0.0f, ahead.x) * static_cast<float>(detourSide);
    detourSide = -detourSide;
    obstacle.Reset();
    detour = scene.position + side - ahead * 0.5f;
    unstickUntil = scene.now + kDetourSeconds;
    target = detour;
    return true;
}

void AutoplayBot::Rescan() {
    framesToRescan = kRescanFrames;
    Norix::Engine& engine = GetSceneObject().GetEngine();
    trees.clear();
    for (DestructedByStepsObject* tree : engine.FindComponents<DestructedByStepsObject>()) {
        if (!tree->Disabled())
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
    stationDetour.SetStations(
        {shop ? &shop->GetTransform() : nullptr, repairStation ? &repairStation->GetTransform() : nullptr});
    std::vector<Norix::Transform*> obstacles;
    for (Obstacle* obstacle : engine.FindComponents<Obstacle>())
        obstacles.push_back(&obstacle->GetTransform());
    stationDetour.SetObstacles(obstacles);
    const Ground* ground = engine.FindFirstComponent<Ground>();
    stationDetour.SetField(ground ? &ground->GetTransform() : nullptr);
}

Resource* AutoplayBot::NearestTrunk(const Norix::Vec3& from) const {
    Resource* nearest = nullptr;
    float best = kCollectRadius;
    for (const Norix::Ref<Resource>& ref : trunks) {
        Resource* trunk = ref.Get();
        if (!trunk || !LiesOnGround(*trunk))
            continue;
        if (std::find(givenUp.begin(), givenUp.end(), Norix::Ref<Norix::Object>(trunk)) != givenUp.end())
            continue;
        const float distance = GroundDistance(from, trunk->GetTransform().Position());
        if (distance < best) {
            best = distance;
            nearest = trunk;
        }
    }
    return nearest;
}

DestructedByStepsObject* AutoplayBot::NearestTree(const Norix::Vec3& from, float within) const {
    DestructedByStepsObject* nearest = nullptr;
    float best = within;
    for (const Norix::Ref<DestructedByStepsObject>& ref : trees) {
        DestructedByStepsObject* tree = ref.Get();
        if (!tree || tree->Disabled())
            continue;
        if (std::find(givenUp.begin(), givenUp.end(), Norix::Ref<Norix::Object>(tree)) != givenUp.end())
            continue;
        const float distance = GroundDistance(from, tree->CacheTransform().Position());
        if (distance < best) {
            best = distance;
            nearest = tree;
        }
    }
    return nearest;
}

void AutoplayBot::Steer(Norix::Joystick& stick, const Norix::Vec3& from, const Norix::Vec3& to) const {
    const Norix::Vec2 offset(to.x - from.x, to.z - from.z);
    const float length = glm::length(offset);
    if (length < 0.05f) {
        stick.Release();
        return;
    }
    stick.SetDirection(offset / length);
}

void AutoplayBot::PressNextLevel(const std::shared_ptr<StateMachine>& hub) {
    const double now = Norix::Time::TimeSinceStart();
    if (completedHub.lock() != hub) {
        completedHub = hub;
        completeSeenAt = now;
        selling = false;
        trigger = nullptr;
        tractor = nullptr;
    }
    // A player looks at the completion screen for a moment, then taps its button; again a while later if the
    // level has not moved on.
    if (now - completeSeenAt >= kNextLevelDelay && TapNextLevelButton())
        completeSeenAt = now;
}

bool AutoplayBot::TapNextLevelButton() {
    const auto* screen = GetSceneObject().GetEngine().FindFirstComponent<UI::CompleteScreen>();
    const Norix::Button* button = screen ? screen->nextLevelButton.Get() : nullptr;
    const auto* rect = button ? button->GetSceneObject().GetComponent<Norix::RectTransform>() : nullptr;
    return rect && Tapper().Tap(*rect);
}

UiTapper& AutoplayBot::Tapper() {
    if (!tapper)
        tapper.emplace(GetSceneObject().GetEngine());
    return *tapper;
}

}  // namespace Tractor
