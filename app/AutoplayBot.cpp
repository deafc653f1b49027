// The bot's frame: look, let the first goal with a plan choose, watch the plan's deadline and the drive for
// jams, then move the stick.
#include "app/AutoplayBot.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Joystick.h"
#include "framework/registry/MC.h"
#include "game/state/StateMachine.h"
#include "game/tractor/Miner.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfigurator.h"

namespace Tractor {

// Plans are asked for in this order and the first one found wins, so moving an entry changes the
// bot's behaviour. The order is separate from the declaration order: tutorial ranks above fell
// here, yet it is declared after fell because its constructor takes fell and sell. The pointers
// refer to this object's own members.
AutoplayBot::AutoplayBot() : goals{&nextLevel, &unstick, &complete, &sell, &repair, &collect, &tutorial, &fell} {}

AutoplayBot& AutoplayBot::Attach(Norix::Engine& engine) {
    Norix::SceneObject& object = engine.CreateObject("AutoplayBot");
    engine.DontDestroyOnLoad(object);
    return *object.AddComponent<AutoplayBot>();
}

BotView AutoplayBot::Look() {
    Norix::Engine& engine = GetSceneObject().GetEngine();
    // The search runs again each frame until a tractor is initialized. A reference to a destroyed
    // tractor reads as null, so the next level's tractor counts as new and clears world and goals
    // once.
    if (!tractor || !tractor->IsInitialized()) {
        Tractor* found = engine.FindFirstComponent<Tractor>();
        if (found && found != tractor.Get()) {
            // A new level: what the bot knew of the last one is of no use.
            world.Forget();
            for (BotGoal* goal : goals)
                goal->Reset();
        }
        tractor = found;
    }
    BotView view{engine, world, Hand()};
    General::MC::Instance().GetSingleComponent(this, view.hub);
    view.now = Norix::Time::TimeSinceStart();
    view.coins = view.hub ? view.hub->CurrentCoinsAmount() : 0;
    Tractor* player = tractor.Get();
    // Leaving here keeps playing false and view.tractor null, so Update stops before it touches
    // the joystick.
    if (!player || !player->IsInitialized())
        return view;
    view.tractor = player;
    const Norix::Joystick* stick = player->joystick.Get();
    // When this is true, the tractor, its stick and the hub are all non-null. Update dereferences
    // the first two on the strength of it.
    view.playing = stick && stick->IsActiveAndEnabled() && view.hub &&
                   view.hub->CurrentGameState() == GameState::Game;
    view.position = player->CacheTransform().Position();
    view.forward = player->CacheTransform().Forward();
    view.mining = player->miner && player->miner->IsMiningNow();
    view.bodyCount = player->ContainedResourcesNumber();
    view.bodyCapacity = player->configurator ? player->configurator->Data().bodyCapacity : 0;
    if (view.playing)
        world.Refresh(engine, view.now);
    return view;
}

UiTapper& AutoplayBot::Hand() {
    if (!hand)
        hand.emplace(GetSceneObject().GetEngine());
    return *hand;
}

void AutoplayBot::Update() {
    // A finger put down last frame lifts, completing its tap.
    Hand().Update();
    const BotView view = Look();
    current = nullptr;
    std::optional<BotPlan> plan;
    for (BotGoal* goal : goals) {
        // Goals after the first with a plan are not asked at all this frame, so whatever their
        // Plan would have updated stays as it was.
        if ((plan = goal->Plan(view))) {
            current = goal;
            break;
        }
    }
    unstick.Watch(view, plan ? &*plan : nullptr);
    // The first frame counts as zero seconds, because lastFrameAt starts at -1 and there is no
    // earlier frame to measure from.
    const double frameSeconds = lastFrameAt < 0.0 ? 0.0 : view.now - lastFrameAt;
    lastFrameAt = view.now;
    if (plan)
        KeepDeadline(view, frameSeconds, *current, *plan);
    // Nothing to steer: the level is loading, the completion has taken the stick, or a screen is open.
    if (!view.playing)
        return;
    Norix::Joystick& stick = *view.tractor->joystick;
    if (!plan || plan->hold) {
        stick.Release();
        return;
    }
    Steer(stick, view.position, world.Waypoint(view.position, plan->target));
}

void AutoplayBot::KeepDeadline(const BotView& view, double frameSeconds, BotGoal& goal, const BotPlan& plan) {
    Deadline& deadline = deadlines[&goal];
    if (plan.subject != deadline.subject || plan.step != deadline.step) {
        // The frame that brings a new subject or step only restarts the count; its own time is not
        // charged.
        deadline = Deadline{plan.subject, plan.step, 0.0};
        return;
    }
    deadline.spent += frameSeconds;
    if (deadline.spent <= plan.patience)
        return;
    ++givenUpPlans;
    // Zeroed before the fallback runs, so a goal that comes back with the same plan gets its full
    // patience again instead of being given up every frame. The old plan still steers for the rest
    // of this frame.
    deadline.spent = 0.0;
    goal.GiveUp(view, plan);
}

void AutoplayBot::Steer(Norix::Joystick& stick, const Norix::Vec3& from, const Norix::Vec3& to) const {
    const Norix::Vec2 offset(to.x - from.x, to.z - from.z);
    const float length = glm::length(offset);
    // Practically at the target, where dividing by the length could divide by zero. Otherwise the
    // stick gets a unit vector: an offset of (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length < 0.05f) {
        stick.Release();
        return;
    }
    stick.SetDirection(offset / length);
}

}  // namespace Tractor
