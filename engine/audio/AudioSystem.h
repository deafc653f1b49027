// The engine's sound: effects played by name, a looping music track, the player's volume, music volume and
// mute kept as preferences, mixed every frame (in the Render stage, after the frame's game code) into the
// device the front end chose. Sounds are WAVE files "sounds/<name>.wav" under the data root, loaded on first
// use. Per engine; a null device until a front end sets one. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace Norix {

class AudioSystem final : public EngineSubsystem {
public:
    static constexpr const char* kVolumeKey = "Norix.Audio.Volume";
    static constexpr const char* kMusicVolumeKey = "Norix.Audio.MusicVolume";
    static constexpr const char* kMutedKey = "Norix.Audio.Muted";  // 1 muted, 0 not
    static constexpr float kDefaultMusicVolume = 0.5f;
    // Frames mixed at a time.
    static constexpr std::size_t kChunkFrames = 1024;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // The engine's audio, made on first use.
    static AudioSystem& Of(Engine& engine) { return engine.GetSubsystem<AudioSystem>(); }

    // Where the sound goes from the next frame on; null: nowhere (a null device). Owned.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *device_; }

    // Plays the effect `name` once at `volume` (0..1) and `pitch` (speed); false, with a warning the first
    // time, when its file is missing or damaged.
    bool PlayEffect(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
    // Loops `name` on the music bus, fading in over `fadeSeconds` while the track before it fades out; the
    // track already playing keeps playing. False (warned once) when it cannot be loaded.
    bool PlayMusic(std::string_view name, float fadeSeconds = 1.0f);
    void StopMusic(float fadeSeconds = 1.0f);

    // The player's settings, 0..1, written to the preference store at once.
    float Volume() const { return mixer_.MasterVolume(); }
    void SetVolume(float volume);
    float MusicVolume() const { return mixer_.BusVolume(AudioBus::Music); }
    void SetMusicVolume(float volume);
    bool Muted() const { return mixer_.Muted(); }
    void SetMuted(bool muted);

    // The clip of sound `name`, loaded on first use; null when it cannot be (warned once per name).
    std::shared_ptr<const AudioClip> Clip(std::string_view name);
    AudioMixer& Mixer() { return mixer_; }

    // Mixes what the device wants after `elapsedSeconds` of real time and hands it over. The Render stage
    // calls it every frame.
    void Pump(double elapsedSeconds);

private:
    void LoadPreferences();
    std::shared_ptr<const AudioClip> Load(const std::string& name);

    Engine& engine_;
    EventToken pumpToken_ = 0;
    std::unique_ptr<AudioDevice> device_;
    AudioMixer mixer_;
    std::vector<float> chunk_;  // kChunkFrames stereo frames
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // null: could not load
    std::string musicName_;
    VoiceHandle music_ = 0;
};

}  // namespace Norix
