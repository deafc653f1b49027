// Types are registered before the engine exists, so a scene built at any point finds them.
#include "app/WindowedGame.h"

#include "app/AutoplayBot.h"
#include "game/flow/GameTypes.h"

namespace Tractor {

namespace {

Norix::EngineSettings RealClock() {
    RegisterGameTypes();
    return Norix::EngineSettings{.manualClock = false};
}

}  // namespace

WindowedGame::WindowedGame() : engine_(RealClock()) {}

bool WindowedGame::Start(const std::string& scene, bool autoplay) {
    scene_ = std::make_unique<StartScene>(engine_, scene);
    if (!scene_->Ok())
        return false;
    if (autoplay)
        AutoplayBot::Attach(engine_);
    return true;
}

}  // namespace Tractor
