// A missing or damaged sound list leaves the game silent with one message, never stopped: sound is
// decoration, and the data file is outside input.
#include "game/state/GameAudio.h"

#include <algorithm>
#include <exception>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace Tractor {

GameAudio::GameAudio(Norix::Engine& engine) : engine_(engine) {
    // The list is read through the type registry; whatever registered the rest, its type is known.
    Norix::TypeRegistry::Instance().RegisterAsset<GameSounds>();
    taps_ = engine.GetSubsystem<Norix::UiSystem>().ButtonClickedCallback.Connect(
        [this](Norix::Button&) { Play(&GameSounds::tap); });
}

GameAudio::~GameAudio() = default;

const GameSounds* GameAudio::Sounds() {
    if (loaded_)
        return sounds_;
    loaded_ = true;
    try {
        sounds_ = dynamic_cast<const GameSounds*>(
            engine_.GetSubsystem<Norix::AssetDatabase>().RequireAsset(kSoundsPath));
        if (!sounds_)
            Norix::Log::Warning(std::string("The sound list \"") + kSoundsPath +
                                "\" is not a Tractor.GameSounds; the game plays no sounds.");
    } catch (const std::exception& failure) {
        Norix::Log::Warning(std::string(failure.what()) + "; the game plays no sounds.");
    }
    return sounds_;
}

void GameAudio::Play(SoundCue GameSounds::*cue) {
    const GameSounds* sounds = Sounds();
    if (!sounds)
        return;
    const SoundCue& sound = sounds->*cue;
    if (sound.name.empty())
        return;
    const float spread = std::clamp(sound.pitchSpread, 0.0f, 0.5f);
    const float pitch = spread > 0.0f ? pitches_.Range(1.0f - spread, 1.0f + spread) : 1.0f;
    Norix::AudioSystem::Of(engine_).PlayEffect(sound.name, std::clamp(sound.volume, 0.0f, 1.0f), pitch);
}

void GameAudio::StartMusic() {
    const GameSounds* sounds = Sounds();
    if (sounds && !sounds->music.empty())
        Norix::AudioSystem::Of(engine_).PlayMusic(sounds->music, std::max(0.0f, sounds->musicFadeSeconds));
}

void GameAudio::SetMuted(bool muted) {
    Norix::AudioSystem::Of(engine_).SetMuted(muted);
}

bool GameAudio::Muted() const {
    return Norix::AudioSystem::Of(engine_).Muted();
}

}  // namespace Tractor
