// The game as a player runs it, in a desktop window or a browser tab: every data type registered, the engine on
// the real clock and, once a front end has opened on it, the chosen start scene with the autoplay bot at the
// joystick when asked for.
#pragma once

#include <memory>
#include <string>

#include "app/StartScene.h"
#include "engine/core/Engine.h"

namespace Tractor {

class WindowedGame {
public:
    WindowedGame();

    Norix::Engine& GetEngine() { return engine_; }
    // Shows `scene` (see StartScene) and puts the bot in when `autoplay`; false when the scene cannot be shown.
    bool Start(const std::string& scene, bool autoplay);

private:
    Norix::Engine engine_;
    std::unique_ptr<StartScene> scene_;
};

}  // namespace Tractor
