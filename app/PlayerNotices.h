// Tells the player in the window what goes wrong outside the game's own rules, as a notice across the top of
// the screen: progress that cannot be saved (the data folder is full, read-only or gone), a level whose scene
// cannot be loaded. The log says it too, but a player does not read the log.
#pragma once

#include <vector>

#include "engine/core/Connection.h"

namespace Norix {
class Engine;
}

namespace Tractor {

class LevelsController;

class PlayerNotices {
public:
    // Listens from now until destroyed; `levels` may be null (a scene that plays no levels). `engine` and
    // `levels` must outlive the notices.
    PlayerNotices(Norix::Engine& engine, LevelsController* levels);

private:
    std::vector<Norix::Connection> connections;
};

}  // namespace Tractor
