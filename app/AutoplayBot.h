// The autoplay player. It looks at the running level the way a player looks at the screen (where the trees,
// the trunks on the ground, the stations and the unlocked completion pad are, how full the tractor's body is,
// what the level's hub announces, where the tutorial's arrows and hand are) and plays only through the
// on-screen joystick and the screens' buttons. Its goals, in order of priority: the completion screen's
// next-level button, a way out of a jam, the completion pad, the shop, the repair station (and its screen, where
// it buys upgrades or taps where the tutorial's hand points), a trunk nearby, where a tutorial arrow points, a
// tree to fell. Every plan has a deadline and a fallback, so the bot never waits for good. The project's
// end-to-end test, soak test and attract mode.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/BotWorld.h"
#include "app/CollectGoal.h"
#include "app/CompleteGoal.h"
#include "app/FellGoal.h"
#include "app/NextLevelGoal.h"
#include "app/RepairGoal.h"
#include "app/SellGoal.h"
#include "app/TutorialGoal.h"
#include "app/UiTapper.h"
#include "app/UnstickGoal.h"
#include "engine/core/Component.h"

namespace Norix {
class Engine;
class Joystick;
}  // namespace Norix

namespace Tractor {

class Tractor;

class AutoplayBot final : public Norix::Component {
public:
    AutoplayBot();

    // Puts a bot on its own scene object, which survives level loads; the engine owns it.
    static AutoplayBot& Attach(Norix::Engine& engine);

    // The name of the goal that steered in the last frame ("wait" when none had anything to do).
    const char* CurrentGoal() const { return current ? current->Name() : "wait"; }
    // Plans given up so far because they made no headway in time.
    std::int64_t GivenUpPlans() const { return givenUpPlans; }
    // Whether the bot buys upgrades at the repair station (true unless told otherwise).
    void SetBuysUpgrades(bool buys) {
        repair.SetBuysUpgrades(buys);
        tutorial.SetBuysUpgrades(buys);
    }

    // Reads the scene and moves the joystick; runs before the level's objects update (it is created first).
    void Update() override;

private:
    BotView Look();
    UiTapper& Hand();
    // A goal's deadline: the subject and headway of its plan, and the game seconds spent on them while the goal
    // steered. Time goes on it only in the frames its goal is chosen, so a plan interrupted (by a way out of a
    // jam, a trunk picked up on the way) keeps counting where it was, and one put aside for another is not
    // given up meanwhile.
    struct Deadline {
        const void* subject = nullptr;
        std::int64_t step = 0;
        double spent = 0.0;
    };

    // Gives the goal's plan up once it has been pursued for its patience without headway.
    void KeepDeadline(const BotView& view, double frameSeconds, BotGoal& goal, const BotPlan& plan);
    void Steer(Norix::Joystick& stick, const Norix::Vec3& from, const Norix::Vec3& to) const;

    BotWorld world;
    std::optional<UiTapper> hand;  // made with the engine, on the first frame
    NextLevelGoal nextLevel;
    UnstickGoal unstick;
    CompleteGoal complete;
    SellGoal sell;
    RepairGoal repair;
    CollectGoal collect;
    FellGoal fell;
    TutorialGoal tutorial{fell, sell};
    std::vector<BotGoal*> goals;  // in order of priority
    BotGoal* current = nullptr;

    Norix::Ref<Tractor> tractor;
    std::map<const BotGoal*, Deadline> deadlines;
    double lastFrameAt = -1.0;  // game seconds of the previous frame
    std::int64_t givenUpPlans = 0;
};

}  // namespace Tractor
