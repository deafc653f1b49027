// The screens' scenario tests: a headless engine with the game's screen templates (data/), the level's
// screens canvas as every level scene carries it, and a hub registered as a level registers its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "game/state/StateMachine.h"
#include "game/ui/CompleteScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/ScreensConfig.h"
#include "game/ui/ScreensController.h"
#include "tests/support/EngineFixture.h"

namespace UiTest {

class ScreensFixture : public NorixTest::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Norix::AssetDatabase& Assets() { return GetEngine().GetSubsystem<Norix::AssetDatabase>(); }

    // The level's screens canvas ("templates/ui/screens_canvas.json"); with `config`, that configuration
    // instead of the game's. Its controller searches for the hub from the next frame on.
    Tractor::UI::ScreensController& MakeScreens(Tractor::UI::ScreensConfig* config = nullptr);
    // A configuration holding the game's screen templates of these file names ("game_screen.json"), in order.
    Tractor::UI::ScreensConfig& ConfigWith(const std::vector<std::string>& templates);
    // A hub registered as a level registers its own.
    std::shared_ptr<Tractor::StateMachine> RegisterHub();
    // The level sequencing's current level number, as LevelsController makes it known.
    void RegisterLevelIndex(int index);

    // The controller's current screen as a HUD or a completion screen, or null.
    Tractor::UI::GameScreen* Hud() const;
    Tractor::UI::CompleteScreen* Completion() const;

    Tractor::UI::ScreensController* controller = nullptr;
    std::shared_ptr<Tractor::StateMachine> hub;

private:
    std::vector<std::unique_ptr<Tractor::UI::ScreensConfig>> configs_;
    int levelIndex_ = 0;
};

}  // namespace UiTest
