// The game's sound list with every pitch held at 1, so a recording (tests/support/SoundRecording.h) shows each
// sound sample for sample.
#pragma once

#include <stdexcept>

#include "engine/scene/AssetDatabase.h"
#include "game/state/GameAudio.h"
#include "game/state/GameSounds.h"
#include "tests/support/SoundRecording.h"

namespace SoundTest {

// The engine's copy of the shipped list (the asset database's), its pitch spreads cleared.
inline Tractor::GameSounds& SteadySounds(Norix::Engine& engine) {
    Tractor::GameAudio::Of(engine);  // knows the list's type
    Tractor::GameSounds* sounds = engine.GetSubsystem<Norix::AssetDatabase>().Load<Tractor::GameSounds>(
        Tractor::GameAudio::kSoundsPath);
    if (!sounds)
        throw std::runtime_error("the game's sound list cannot be read");
    for (Tractor::SoundCue* cue : {&sounds->hit, &sounds->stageFall, &sounds->pickup, &sounds->sale,
                                   &sounds->upgrade, &sounds->completion, &sounds->explosion, &sounds->tap})
        cue->pitchSpread = 0.0f;
    return *sounds;
}

}  // namespace SoundTest
