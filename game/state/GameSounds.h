// Which sound the game plays at each of its moments, and its music: the asset "configs/sounds.json".
#pragma once

#include <string>

#include "engine/scene/Asset.h"
#include "game/state/SoundCue.h"

namespace Tractor {

class GameSounds final : public Norix::Asset {
public:
    SoundCue hit;         // the crusher's teeth bite into a tree
    SoundCue stageFall;   // a stage of a tree or cactus gives way
    SoundCue pickup;      // a trunk hops into the body
    SoundCue sale;        // a trunk is paid for
    SoundCue upgrade;     // an upgrade is bought
    SoundCue completion;  // the level's completion screen comes up
    SoundCue explosion;   // the barrier is blown
    SoundCue tap;         // any button is tapped
    // The quiet loop under everything; empty for none.
    std::string music;
    float musicFadeSeconds = 2.0f;

    // Fields in order: "hit", "stageFall", "pickup", "sale", "upgrade", "completion", "explosion", "tap",
    // "music", "musicFadeSeconds".
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor
