// The game's sound, one per engine: plays the sound of a moment of play by the game's sound list
// ("configs/sounds.json") through the engine's AudioSystem, starts the music, and gives every tapped button
// its tap. Volume, music volume and mute are the AudioSystem's, kept as the player's preferences.
#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/state/GameSounds.h"

namespace Tractor {

class GameAudio final : public Norix::EngineSubsystem {
public:
    static constexpr const char* kSoundsPath = "configs/sounds.json";

    explicit GameAudio(Norix::Engine& engine);
    ~GameAudio() override;

    // The engine's game sound, made on first use (from then on every tapped button taps).
    static GameAudio& Of(Norix::Engine& engine) { return engine.GetSubsystem<GameAudio>(); }

    // Plays the sound of moment `cue` of the sound list; nothing when the list cannot be read (told once)
    // or names no sound for it.
    void Play(SoundCue GameSounds::*cue);
    // Starts the music loop, fading in; asking again while it plays changes nothing.
    void StartMusic();
    // Mutes or unmutes all sound (a preference of the player's, kept across runs).
    void SetMuted(bool muted);
    bool Muted() const;

    // The sound list, read on first use; null when it cannot be read.
    const GameSounds* Sounds();

private:
    Norix::Engine& engine_;
    bool loaded_ = false;
    const GameSounds* sounds_ = nullptr;
    // Its own numbers, so sounds never change the draws that play depends on.
    Norix::Random pitches_;
    Norix::Connection taps_;
};

}  // namespace Tractor
