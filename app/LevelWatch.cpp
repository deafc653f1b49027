// A level counts from its start event to the hub's switch to the completion screen.
#include "app/LevelWatch.h"

#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "framework/registry/MC.h"
#include "game/flow/LevelsController.h"
#include "game/state/StateMachine.h"
#include "game/stations/ShopLogic.h"
#include "game/upgrades/UpgradeModel.h"

namespace Tractor {

// The handler holds a bare pointer to this watch, so the watch must stay alive for as long as
// `levels` can start one.
void LevelWatch::Watch(LevelsController& levels) {
    levels.StartNewLevelCallback.Add([this](int level) { HandleLevelStarted(level); });
}

// Between levels runningSince is -1, and subtracting that would give the whole clock plus a
// second, hence the guard. A level begun at 12.0 and asked about at 47.5 gives 35.5.
double LevelWatch::PlayingSeconds() const {
    return Playing() ? Norix::Time::TimeSinceStart() - runningSince : 0.0;
}

// Begins with an empty report, so a level that never reached its completion screen is dropped
// without an entry in reports.
void LevelWatch::HandleLevelStarted(int level) {
    running = LevelReport{};
    running.level = level;
    runningSince = Norix::Time::TimeSinceStart();
    runningFrom = Norix::Time::FrameCount();
    if (ShopLogic* shop = engine.FindFirstComponent<ShopLogic>()) {
        shop->CreateCoinCallback.Add([this](int coins) {
            // One call counts as one trunk whatever it pays: calls with 3 and 5 coins make two
            // trunks and 8 coins.
            ++running.trunksSold;
            running.coinsEarned += coins;
        });
    }
    std::shared_ptr<UpgradeModel> model;
    if (General::MC::Instance().GetSingleComponent(this, model))
        upgraded = model->UpgradedCallback.Connect([this] { ++running.upgradesBought; });
    std::shared_ptr<StateMachine> hub;
    if (General::MC::Instance().GetSingleComponent(this, hub)) {
        hub->CoinsSpentCallback.Add([this](int coins) { running.coinsSpent += coins; });
        hub->GameStateChangedCallback.Add([this](GameState state) {
            if (state == GameState::Complete)
                HandleLevelCompleted();
        });
    }
}

void LevelWatch::HandleLevelCompleted() {
    // A stored report leaves runningSince at -1, so a second switch to Complete before the next
    // start adds nothing.
    if (!Playing())
        return;
    std::shared_ptr<StateMachine> hub;
    if (General::MC::Instance().GetSingleComponent(this, hub))
        running.coins = hub->CurrentCoinsAmount();
    // Has to be read before runningSince is reset below, as PlayingSeconds gives 0 from then on.
    running.seconds = PlayingSeconds();
    running.frames = Norix::Time::FrameCount() - runningFrom;
    reports.push_back(running);
    runningSince = -1.0;
    if (print) {
        std::printf(
            "level %d completed in %.1f s of game time: coins %d (+%d), trunks sold %d, upgrades bought %d\n",
            running.level, running.seconds, running.coins, running.coinsEarned, running.trunksSold,
            running.upgradesBought);
        std::fflush(stdout);
    }
}

}  // namespace Tractor
