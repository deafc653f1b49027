// Preferences are read once, when the audio is made, and written on every change. Unreadable values fall back
// to the defaults with a warning, so a damaged preference file never silences or deafens the game.
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataFileError.h"
#include "engine/scene/DataFiles.h"

namespace Norix {

namespace {

// The kept volume under `key`, or `fallback` (with a warning) when it is not a number from 0 to 1.
float KeptVolume(const PreferenceStore& preferences, const char* key, float fallback) {
    // A key that was never written is not damage, so it falls back without a warning.
    if (!preferences.HasKey(key))
        return fallback;
    // The default handed over lies outside 0..1, so if it comes back it fails the range check and
    // is warned about like any other bad value. NaN and infinities fail there too.
    const float kept = preferences.GetFloat(key, -1.0f);
    if (std::isfinite(kept) && kept >= 0.0f && kept <= 1.0f)
        return kept;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%g", fallback);
    Log::Warning(std::string("Preference ") + key + " is not a volume from 0 to 1; using " + shown);
    return fallback;
}

}  // namespace

// device_ holds a NullAudioDevice from the start, so Pump can use it without a null check before a
// front end sets one. chunk_ holds two floats per frame: 1024 frames make 2048 floats.
AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), device_(std::make_unique<NullAudioDevice>()), chunk_(kChunkFrames * 2) {
    mixer_.SetBusVolume(AudioBus::Music, kDefaultMusicVolume);
    LoadPreferences();
    // The unscaled delta keeps the number of mixed frames tied to real time when game time is
    // slowed or stopped.
    pumpToken_ = engine_.AddStageHandler(FrameStage::Render,
                                         [this](float) { Pump(engine_.GetTime().unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() {
    // The handler captured `this`, so it has to go before the members it uses are destroyed.
    engine_.RemoveStageHandler(FrameStage::Render, pumpToken_);
}

// Values go straight to the mixer rather than through this class's own setters, which would write
// each one back to the store as it is read.
void AudioSystem::LoadPreferences() {
    const PreferenceStore& preferences = PreferenceStore::Shared();
    mixer_.SetMasterVolume(KeptVolume(preferences, kVolumeKey, 1.0f));
    mixer_.SetBusVolume(AudioBus::Music, KeptVolume(preferences, kMusicVolumeKey, kDefaultMusicVolume));
    mixer_.SetMuted(preferences.GetInt(kMutedKey, 0) != 0);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Null becomes a NullAudioDevice because Pump and Device() dereference device_ unchecked. The
    // previous device is destroyed here, so a reference obtained earlier from Device() must not be
    // kept across this call.
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

bool AudioSystem::PlayEffect(std::string_view name, float volume, float pitch) {
    std::shared_ptr<const AudioClip> clip = Clip(name);
    if (!clip)
        return false;
    PlayOptions options;
    options.volume = volume;
    options.pitch = pitch;
    return mixer_.Play(std::move(clip), options) != 0;
}

bool AudioSystem::PlayMusic(std::string_view name, float fadeSeconds) {
    // The name alone is not enough: if the voice has ended since, the same track starts again.
    if (name == musicName_ && mixer_.IsPlaying(music_))
        return true;
    // The new clip is fetched before the old track is stopped, so a name that cannot be loaded
    // leaves the current music playing.
    std::shared_ptr<const AudioClip> clip = Clip(name);
    if (!clip)
        return false;
    StopMusic(fadeSeconds);
    PlayOptions options;
    options.loop = true;
    options.bus = AudioBus::Music;
    options.fadeInSeconds = fadeSeconds;
    music_ = mixer_.Play(std::move(clip), options);
    musicName_ = name;
    return music_ != 0;
}

void AudioSystem::StopMusic(float fadeSeconds) {
    mixer_.Stop(music_, fadeSeconds);
    // The handle is dropped at once although the voice may still be fading in the mixer. Asking
    // for the same track during that fade therefore starts a new voice.
    music_ = 0;
    musicName_.clear();
}

void AudioSystem::SetVolume(float volume) {
    mixer_.SetMasterVolume(volume);
    // The mixer's value is stored, not the argument: 1.5 is clamped and kept as 1, which
    // KeptVolume accepts on the next start.
    PreferenceStore::Shared().SetFloat(kVolumeKey, mixer_.MasterVolume());
}

void AudioSystem::SetMusicVolume(float volume) {
    mixer_.SetBusVolume(AudioBus::Music, volume);
    PreferenceStore::Shared().SetFloat(kMusicVolumeKey, mixer_.BusVolume(AudioBus::Music));
}

void AudioSystem::SetMuted(bool muted) {
    mixer_.SetMuted(muted);
    PreferenceStore::Shared().SetInt(kMutedKey, muted ? 1 : 0);
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) {
    // A null entry counts as found, so a sound that failed to load is neither read nor warned
    // about again.
    if (const auto found = clips_.find(name); found != clips_.end())
        return found->second;
    const std::string key(name);
    // The right side of the assignment runs first, so the entry is added only once Load has
    // returned, null or not.
    return clips_[key] = Load(key);
}

std::shared_ptr<const AudioClip> AudioSystem::Load(const std::string& name) {
    std::string path;
    try {
        path = "sounds/" + DataFiles::NormalisePath(name) + ".wav";
        const std::string bytes = DataFiles::ReadText(engine_.GetSubsystem<AssetDatabase>().DataRoot(), path);
        std::string error;
        if (auto clip = WavCodec::Decode(name, bytes, &error))
            return clip;
        Log::Warning("Sound \"" + name + "\" (\"" + path + "\") cannot be played: " + error);
    } catch (const DataFileError& failure) {
        Log::Warning("Sound \"" + name + "\" cannot be played: " + failure.what());
    }
    return nullptr;
}

void AudioSystem::Pump(double elapsedSeconds) {
    std::size_t wanted = device_->FramesWanted(elapsedSeconds);
    // A discarding device still needs its voices moved on, or looping music and fades would stand
    // still and IsPlaying would never turn false.
    if (device_->Discards()) {
        mixer_.Advance(wanted, device_->SampleRate());
        device_->Skip(wanted);
        return;
    }
    // Long frames are mixed in pieces so chunk_ never has to grow: 2500 wanted frames go out as
    // 1024, 1024 and 452.
    while (wanted > 0) {
        const std::size_t frames = std::min(wanted, kChunkFrames);
        const std::span<float> chunk(chunk_.data(), frames * 2);
        mixer_.Mix(chunk, device_->SampleRate());
        device_->Submit(chunk);
        wanted -= frames;
    }
}

}  // namespace Norix
