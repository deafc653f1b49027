// A pause of the application asked for from inside the game (an on-screen pause button), for devices without
// an Esc key. The front end carries it out after the frame, exactly as it pauses for Esc or a lost focus:
// every component hears OnApplicationPause(true) and the engine stops stepping until the player resumes.
#pragma once

#include "engine/core/Engine.h"

namespace Norix {

class PauseRequest final : public EngineSubsystem {
public:
    explicit PauseRequest(Engine& /*engine*/) {}

    // Asks the front end to pause the application at the end of this frame; repeated asks are one.
    void Request() { requested_ = true; }
    bool IsRequested() const { return requested_; }
    // For front ends, after each step: whether a pause was asked for since the last call.
    bool Take() {
        const bool requested = requested_;
        requested_ = false;
        return requested;
    }

private:
    bool requested_ = false;
};

}  // namespace Norix
