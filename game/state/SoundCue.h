// One of the game's sounds: which sound file plays, how loud, and how much its pitch may wander from one
// play to the next (so a hundred hits do not sound like one machine gun).
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace Tractor {

struct SoundCue {
    // The sound's name: "sounds/<name>.wav" under the data root. Empty plays nothing.
    std::string name;
    // 0 to 1.
    float volume = 1.0f;
    // Each play's pitch is drawn evenly from 1 - pitchSpread to 1 + pitchSpread (0 to 0.5).
    float pitchSpread = 0.0f;

    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "name", name);
        Norix::Field(visitor, "volume", volume);
        Norix::Field(visitor, "pitchSpread", pitchSpread);
    }
};

}  // namespace Tractor
