// The whole game without a window: the bot plays levels from an empty data folder, the progress and analytics
// files then tell the same story, and a level paused half-way resumes as it was after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Json.h"
#include "framework/registry/MC.h"
#include "game/state/ProjectData.h"
#include "game/state/StateMachine.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/upgrades/UpgradeModel.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/Resource.h"
#include "game/world/SaveLoadController.h"
#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

// Drives runners frame by frame and reads the running game through its components and the service
// registry. The first test lets the bot finish three levels, then compares the runner's reports,
// the saved progress and the analytics events. The second takes a snapshot with Observe, pauses,
// destroys the runner and compares the snapshot with one from a new runner over the same folder.
// Every wait has a budget in multiples of this constant, 3600 frames or one minute at 60 frames a
// second.
constexpr int kFramesPerMinute = 60 * 60;

// Who the test is when it asks the service registry.
struct TestPlayer {};
const TestPlayer kAsker;

// What a player could tell about a running level.
struct LevelState {
    int coins = 0;
    std::vector<int> stages;                                        // per tree, in the level's order
    // Position comes first in the tuple, so sorting orders trunks by x, then y, then z.
    std::vector<std::tuple<float, float, float, int, int>> ground;  // trunks lying: x, y, z, kind, worth
    std::vector<std::pair<int, int>> body;                          // trunks in the body: kind, worth
    Tractor::GameUpgradesModel upgrades;
    float speed = 0.0f;  // the tractor's driving speed, upgrades applied
};

// The lookup's result is ignored and the pointer starts out null, so code that polls while a level
// is still starting checks it before use.
std::shared_ptr<Tractor::StateMachine> Hub() {
    std::shared_ptr<Tractor::StateMachine> hub;
    General::MC::Instance().GetSingleComponent(&kAsker, hub);
    return hub;
}

// A trunk counts as lying when it has a main collider and that collider is enabled; the others are
// left out.
std::vector<Tractor::Resource*> GroundTrunks(Norix::Engine& engine) {
    std::vector<Tractor::Resource*> lying;
    for (Tractor::Resource* trunk : engine.FindComponents<Tractor::Resource>()) {
        const Norix::Collider* collider = trunk->mainCollider.Get();
        if (collider && collider->Enabled())
            lying.push_back(trunk);
    }
    return lying;
}

// Needs a running level: the hub, the tractor and the upgrade model are used without a null check.
// Both callers first wait until the hub and the tractor exist.
LevelState Observe(Norix::Engine& engine) {
    LevelState state;
    state.coins = Hub()->CurrentCoinsAmount();
    for (const Tractor::DestructedByStepsObject* tree :
         engine.FindComponents<Tractor::DestructedByStepsObject>())
        state.stages.push_back(tree->currentStep);
    for (Tractor::Resource* trunk : GroundTrunks(engine)) {
        const Norix::Vec3 at = trunk->GetTransform().Position();
        state.ground.emplace_back(at.x, at.y, at.z, static_cast<int>(trunk->Type()), trunk->cost);
    }
    // Sorted so that two snapshots can be compared index by index, whatever order the engine finds
    // the trunks in. The body's trunks are left unsorted, which makes their order part of the
    // comparison.
    std::sort(state.ground.begin(), state.ground.end());
    Tractor::Tractor* tractor = engine.FindFirstComponent<Tractor::Tractor>();
    for (const Norix::Ref<Tractor::Resource>& trunk : tractor->GetContainedResources())
        state.body.emplace_back(static_cast<int>(trunk->Type()), trunk->cost);
    std::shared_ptr<Tractor::UpgradeModel> model;
    General::MC::Instance().GetSingleComponent(&kAsker, model);
    state.upgrades = model->GetForGame();
    // Read from the tractor's own data and not from the upgrade model, so the snapshot shows
    // whether an upgrade has reached the tractor.
    state.speed = tractor->configurator->Data().speed;
    return state;
}

class AutoplayTest : public AppFixture {};

TEST_F(AutoplayTest, PlaysThreeLevelsFromAnEmptyDataFolderAndLeavesTheNextOneSaved) {
    auto runner = Launch(true, 3);
    // Allows eight minutes of game time per level, 86400 frames in all; running out ends the test
    // here.
    ASSERT_TRUE(StepUntil(
        *runner, [&] { return runner->Done(); }, 3 * 8 * kFramesPerMinute));
    runner->GetEngine().ApplicationQuit();

    EXPECT_FALSE(runner->Stuck());
    EXPECT_EQ(runner->Errors(), std::vector<std::string>{});
    const std::vector<Tractor::LevelReport> reports = runner->Reports();
    ASSERT_EQ(reports.size(), 3u);
    // Carries the balance from one level to the next. If level 1 ends with 70 coins and level 2
    // earns 50 and spends 30, level 2 must report 90.
    int coins = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reports[i].level, i + 1);
        EXPECT_GT(reports[i].trunksSold, 0) << "level " << i + 1;
        EXPECT_EQ(reports[i].coins, coins + reports[i].coinsEarned - reports[i].coinsSpent)
            << "coins go only to the upgrades bought";
        // Holds when both sides are true or both are false: coins are spent exactly when an
        // upgrade was bought.
        EXPECT_EQ(reports[i].coinsSpent > 0, reports[i].upgradesBought > 0);
        coins = reports[i].coins;
    }
    // The first level takes a player two to four minutes of game time.
    EXPECT_GE(reports[0].seconds, 120.0);
    EXPECT_LE(reports[0].seconds, 240.0);
    // The runner is gone before the files are read, so what follows checks what is on disk and not
    // the state of a live game.
    runner.reset();

    Tractor::ProjectData progress;
    // This controller belongs to no runner; it finds the save through the folder the fixture put
    // in the environment.
    ASSERT_TRUE(Tractor::SaveLoadController().TryGet(progress));
    // Three finished levels leave the fourth as the current one, and the empty lists below show
    // that nothing of level 3 is carried into it.
    EXPECT_EQ(progress.currentLevelIndex, 4);
    EXPECT_EQ(progress.coinsNumber, coins);
    EXPECT_TRUE(progress.destructedByStepsObjectSteps.empty());
    EXPECT_TRUE(progress.droppedResources.empty());
    EXPECT_TRUE(progress.bodyContainedResources.empty());
    EXPECT_EQ(progress.fullDestructedTreesNumber, 0);

    std::vector<std::string> events;
    for (const std::string& line : AnalyticsLines()) {
        const Norix::Json event = Norix::Json::parse(line);
        // Flattens each event into one line such as "levelFinished 1 completed"; events without
        // the completion flag keep just the name and the level.
        std::string text = event.at("event").get<std::string>() + " " + event.at("level").get<std::string>();
        if (event.contains("levelCompleted"))
            text += event.at("levelCompleted").get<bool>() ? " completed" : " failed";
        events.push_back(text);
    }
    // Compares the whole list, so a missing, repeated or reordered event fails as well.
    EXPECT_EQ(events, (std::vector<std::string>{"levelStarted 1", "levelFinished 1 completed",
                                                "levelStarted 2", "levelFinished 2 completed",
                                                "levelStarted 3", "levelFinished 3 completed"}));
}

TEST_F(AutoplayTest, ALevelPausedHalfWayResumesAsItWasAfterARestart) {
    // Declared outside the block because it must outlive the first runner, which is destroyed at
    // the closing brace before the second one starts.
    LevelState before;
    {
        auto runner = Launch(true);
        Norix::Engine& engine = runner->GetEngine();
        // Play until coins have been earned, the body holds trunks and others lie on the ground, landed.
        ASSERT_TRUE(StepUntil(
            *runner,
            [&] {
                // Looked up again on every frame, since the hub and the tractor may not exist yet
                // in the first ones.
                std::shared_ptr<Tractor::StateMachine> hub = Hub();
                Tractor::Tractor* tractor = engine.FindFirstComponent<Tractor::Tractor>();
                if (!hub || !tractor || hub->CurrentCoinsAmount() == 0 ||
                    tractor->ContainedResourcesNumber() == 0)
                    return false;
                const std::vector<Tractor::Resource*> lying = GroundTrunks(engine);
                // A trunk still in its movement sequence has no settled position to compare after
                // the restart, so the wait goes on until none is moving.
                return !lying.empty() &&
                       std::none_of(lying.begin(), lying.end(),
                                    [](Tractor::Resource* trunk) { return trunk->hasMovementSequence; });
            },
            4 * kFramesPerMinute));
        // A purchase, as the repair screen makes it.
        std::shared_ptr<Tractor::UpgradeModel> model;
        ASSERT_TRUE(General::MC::Instance().GetSingleComponent(&kAsker, model));
        model->SetFromUI(Tractor::UpgradeModel::WheelsSpeed, 1, 1.25f);
        // One frame lets the purchase take effect before the snapshot records the speed.
        runner->StepFrame();
        before = Observe(engine);
        // No frame runs between the snapshot and the pause, so the paused state is the observed
        // one.
        runner->Pause(true);
    }

    // Launched without the bot, which would otherwise play on and change the state being compared.
    auto restarted = Launch(false);
    Norix::Engine& engine = restarted->GetEngine();
    ASSERT_TRUE(StepUntil(
        *restarted,
        [&] {
            Tractor::Tractor* tractor = engine.FindFirstComponent<Tractor::Tractor>();
            // The first run waited for coins above zero, so a non-zero amount here shows that the
            // saved progress has been applied.
            return tractor && tractor->IsInitialized() && Hub() && Hub()->CurrentCoinsAmount() != 0;
        },
        kFramesPerMinute));
    restarted->StepFrame();
    const LevelState after = Observe(engine);

    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.stages, before.stages);
    // Must be an ASSERT: the loop below indexes both lists by the size of the first.
    ASSERT_EQ(after.ground.size(), before.ground.size());
    for (std::size_t i = 0; i < before.ground.size(); ++i) {
        const auto& [x, y, z, kind, worth] = before.ground[i];
        const auto& [ax, ay, az, akind, aworth] = after.ground[i];
        EXPECT_NEAR(ax, x, 1e-3f);
        EXPECT_NEAR(ay, y, 1e-3f);
        EXPECT_NEAR(az, z, 1e-3f);
        EXPECT_EQ(akind, kind);
        EXPECT_EQ(aworth, worth);
    }
    EXPECT_EQ(after.body, before.body);
    // Level 1 is the purchase made before the pause, checked as a literal so that two equally
    // wrong snapshots cannot pass.
    EXPECT_EQ(after.upgrades.levels.vehiclesLevel, 1u);
    EXPECT_FLOAT_EQ(after.upgrades.speedMultiplier, before.upgrades.speedMultiplier);
    // Would differ if the restart lost the speed upgrade or applied it twice.
    EXPECT_FLOAT_EQ(after.speed, before.speed);
    EXPECT_EQ(restarted->Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace AppTest
