// What the autoplay bot sees in one frame: the level's hub, the tractor (when it can be steered), where it is
// and how full its body is, the game time, and the bot's picture of the level.
#pragma once

#include <memory>

#include "engine/core/MathTypes.h"

namespace Norix {
class Engine;
}

namespace Tractor {

class BotWorld;
class StateMachine;
class Tractor;
class UiTapper;

struct BotView {
    Norix::Engine& engine;
    BotWorld& world;
    UiTapper& hand;  // the bot's finger on the screens' buttons
    std::shared_ptr<StateMachine> hub;  // the running level's hub, or null while none is registered
    Tractor* tractor = nullptr;         // the level's tractor once built, or null
    // The joystick steers the tractor: the level runs (game state Game) and the stick is shown.
    bool playing = false;
    Norix::Vec3 position{0.0f};  // the tractor's world position
    Norix::Vec3 forward{0.0f, 0.0f, 1.0f};  // where it faces
    bool mining = false;                    // the crusher touches a tree
    int coins = 0;                          // as the hub counts them
    int bodyCount = 0;
    int bodyCapacity = 0;
    double now = 0.0;  // game seconds since start-up
};

}  // namespace Tractor
