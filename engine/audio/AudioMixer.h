// Mixes playing clips into stereo output: a fixed set of voices (no allocation while playing), two buses
// (effects and music) under a master volume and mute, resampling to the output rate, fades without clicks,
// and a soft limit instead of harsh clipping when many sounds meet. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"

namespace Norix {

enum class AudioBus : std::uint8_t { Effects, Music };

struct PlayOptions {
    float volume = 1.0f;  // 0..1 of the bus
    float pitch = 1.0f;   // playback speed: 2 plays an octave up in half the time
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    float fadeInSeconds = 0.0f;
};

// Names a voice while it plays; 0 names none. Handles are never reused.
using VoiceHandle = std::uint64_t;

class AudioMixer {
public:
    static constexpr std::size_t kMaxVoices = 24;
    // A clip started more often than this at once takes over its own oldest voice (rapid hits).
    static constexpr std::size_t kMaxVoicesPerClip = 4;
    // Seconds any volume change, mute and a cut voice take to reach their new level while sound plays (in
    // silence changes apply at once).
    static constexpr float kRampSeconds = 0.01f;

    // Starts `clip`; 0 when there is nothing to play. With every voice busy it takes over the oldest effect.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options = {});
    // Fades the voice out over `fadeSeconds` (at least the ramp) and frees it; nothing for a finished voice.
    void Stop(VoiceHandle voice, float fadeSeconds = 0.0f);
    void StopAll();
    bool IsPlaying(VoiceHandle voice) const;
    std::size_t ActiveVoices() const;

    // Volumes 0..1 (others are clamped).
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const { return busTarget_[Index(bus)]; }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }

    // Writes `output.size() / 2` stereo frames (left, right) at `sampleRate` and advances every voice.
    void Mix(std::span<float> output, int sampleRate);
    // Lets `frames` stereo frames at `sampleRate` pass unheard: voices, fades and volumes move on and end as
    // `Mix` would have them, without a sample worked out (what a device that plays nothing needs).
    void Advance(std::size_t frames, int sampleRate);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // null: free
        VoiceHandle handle = 0;
        double position = 0.0;  // in the clip's frames
        float pitch = 1.0f;
        float gain = 0.0f;         // now
        float target = 0.0f;       // where the gain is heading
        float fadeSeconds = 0.0f;  // to cover the gain's way to the target (0: the ramp)
        float step = 0.0f;         // gain per output frame towards the target; 0: worked out at the next mix
        bool loop = false;
        bool stopping = false;  // freed once the gain reaches 0
        AudioBus bus = AudioBus::Effects;
    };

    static std::size_t Index(AudioBus bus) { return static_cast<std::size_t>(bus); }
    Voice& FreeVoiceFor(const AudioClip& clip);
    Voice* Find(VoiceHandle handle);
    const Voice* Find(VoiceHandle handle) const;
    // Adds the voice into `output` under its bus's gain moving from `busFrom` to `busTo`; false once it has
    // finished.
    bool MixVoice(Voice& voice, std::span<float> output, int sampleRate, float busFrom, float busTo);
    // Moves the voice on by `frames` output frames unheard; false once it has finished.
    static bool AdvanceVoice(Voice& voice, std::size_t frames, int sampleRate);
    // The gain's step per output frame, worked out when a change of gain begins.
    static void PrepareStep(Voice& voice, float sampleRate);
    // Where the master and bus gains start a mix (changes made in silence take effect at once); the master's
    // target.
    float StartGains();

    std::array<Voice, kMaxVoices> voices_;
    VoiceHandle nextHandle_ = 1;
    std::array<float, 2> busTarget_{1.0f, 1.0f};
    std::array<float, 2> busGain_{1.0f, 1.0f};
    float masterVolume_ = 1.0f;
    float masterGain_ = 1.0f;  // now, heading for masterVolume_ (or 0 when muted)
    bool muted_ = false;
    bool sounding_ = false;  // voices were playing at the end of the last mix
};

}  // namespace Norix
