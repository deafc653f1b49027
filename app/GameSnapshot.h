// What the page's read-only hook shows of the running game, as a player would read it off the screen: the
// level, the game state, the coins, where the tractor is and how many trunks it carries, where the HUD's
// pause button is (its centre in screen pixels, from the bottom left) and the stage of every destructible
// object of the level (in creation order).
#pragma once

#include <nlohmann/json.hpp>

namespace Norix {
class Engine;
}

namespace Tractor {

class GameSnapshot {
public:
    // Taken now from `engine`'s loaded scenes; fields whose object does not exist (yet) are left out. The
    // snapshot asks the service registry for the level's hub in its own name.
    nlohmann::ordered_json Take(Norix::Engine& engine) const;
};

}  // namespace Tractor
