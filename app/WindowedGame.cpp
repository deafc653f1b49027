// Types are registered before the engine exists, so a scene built at any point finds them.
#include "app/WindowedGame.h"

#include "app/AutoplayBot.h"
#include "game/flow/GameTypes.h"
#include "game/flow/LevelsController.h"

namespace Tractor {

namespace {

// Sets up a windowed run around one engine and tells when its levels are done. The constructor
// calls this helper while initialising `engine_`, which is how registration comes before the
// engine. Start then seeds, builds the scene and hangs the watchers on it, and Finished compares
// the level reports with the limit Start stored.
Norix::EngineSettings Clock(bool steady) {
    RegisterGameTypes();
    return Norix::EngineSettings{.manualClock = steady};
}

}  // namespace

WindowedGame::WindowedGame(bool steadyClock) : engine_(Clock(steadyClock)), watch_(engine_, false) {}

std::string WindowedGame::Refusal(const CommandLine& line) {
    if (std::string refusal = line.RefusalInMode(true, {}); !refusal.empty())
        return refusal;
    return StartScene::Refusal(engine_, line.window.scene);
}

bool WindowedGame::Start(const CommandLine& line, std::uint64_t seed, std::string& refusal) {
    // Seeded before the scene is made, so random numbers drawn from the engine while building it
    // follow the run's seed too.
    engine_.GetRandom().Seed(seed);
    scene_ = std::make_unique<StartScene>(engine_, line.window.scene);
    if (!scene_->Ok())
        return false;
    levels_ = line.run.levels;
    LevelsController* levels = engine_.FindFirstComponent<LevelsController>();
    notices_.emplace(engine_, levels);
    if (levels_ > 0) {
        if (!levels) {
            refusal = "--levels counts the game's levels, and this scene plays none";
            return false;
        }
        watch_.Watch(*levels);
    }
    if (line.run.autoplay)
        AutoplayBot::Attach(engine_).SetBuysUpgrades(!line.run.noUpgrades);
    if (line.moment)
        moment_.emplace(engine_, *line.moment);
    return true;
}

bool WindowedGame::Finished() const {
    // Without a limit this stays false, however many levels are played.
    return levels_ > 0 && static_cast<int>(watch_.Reports().size()) >= levels_;
}

}  // namespace Tractor
