// Voices are linear-interpolated from the clip's rate to the output's. Gains move by a fixed step per frame,
// so no change is a click. The limit is transparent below 0.75 and bends smoothly towards 1 above it.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Norix {

namespace {

// Infinity and NaN both become 0, so a bad volume silences the sound. The test has to come first,
// because std::clamp would let NaN through into the gains.
float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

float SoftLimit(float value) {
    constexpr float knee = 0.75f;
    const float size = std::abs(value);
    if (size <= knee)
        return value;
    // At the knee the curve has slope 1, so it joins the straight part without a corner, and tanh
    // keeps the result from passing 1. A size of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
    const float bent = knee + (1.0f - knee) * std::tanh((size - knee) / (1.0f - knee));
    return std::copysign(bent, value);
}

// Moves `gain` towards `target` by at most `step`.
float Approach(float gain, float target, float step) {
    // The min and max stop the gain exactly on the target, which lets callers test a faded voice
    // against 0.
    return gain < target ? std::min(gain + step, target) : std::max(gain - step, target);
}

// The two channels of the clip at `position` (mono plays in both), reading 0 past its end unless it loops.
void Read(const AudioClip& clip, double position, bool loop, float& left, float& right) {
    // Needs `position` to be at least 0 and below the frame count; MixVoice wraps or ends the
    // voice before calling.
    const std::size_t frames = clip.Frames();
    const auto first = static_cast<std::size_t>(position);
    const float blend = static_cast<float>(position - static_cast<double>(first));
    std::size_t second = first + 1;
    if (second >= frames)
        second = loop ? 0 : first;
    const std::vector<float>& samples = clip.Samples();
    if (clip.Channels() == 1) {
        left = right = samples[first] + (samples[second] - samples[first]) * blend;
        return;
    }
    left = samples[first * 2] + (samples[second * 2] - samples[first * 2]) * blend;
    right = samples[first * 2 + 1] + (samples[second * 2 + 1] - samples[first * 2 + 1]) * blend;
}

}  // namespace

// Returns 0, which Find never matches, when there is nothing to play.
VoiceHandle AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
    if (!clip || clip->Frames() == 0)
        return 0;
    // The slot may still hold a sounding voice, which the reset below cuts off. `clip` keeps its
    // own reference until the move, so the samples survive even if that voice was sharing them.
    Voice& voice = FreeVoiceFor(*clip);
    voice = Voice{};
    voice.clip = std::move(clip);
    // Handles count up, so FreeVoiceFor can take the smallest as the oldest.
    voice.handle = nextHandle_++;
    voice.pitch = std::isfinite(options.pitch) ? std::clamp(options.pitch, 0.125f, 8.0f) : 1.0f;
    voice.target = Clamp01(options.volume);
    voice.fadeSeconds = std::max(options.fadeInSeconds, 0.0f);
    // Without a fade-in the voice starts at full gain, which keeps the attack of short sounds.
    voice.gain = voice.fadeSeconds > 0.0f ? 0.0f : voice.target;
    voice.loop = options.loop;
    voice.bus = options.bus;
    return voice.handle;
}

// Picks a slot in this order: the oldest voice of the same clip once that clip is at its limit
// (even if other slots are free), then a free slot, then the oldest effect, and the first slot
// when every voice is on another bus. Voices that are fading out still count.
AudioMixer::Voice& AudioMixer::FreeVoiceFor(const AudioClip& clip) {
    Voice* oldestOfClip = nullptr;
    Voice* oldestEffect = nullptr;
    std::size_t sameClip = 0;
    for (Voice& voice : voices_) {
        if (!voice.clip)
            continue;
        if (voice.clip.get() == &clip) {
            ++sameClip;
            if (!oldestOfClip || voice.handle < oldestOfClip->handle)
                oldestOfClip = &voice;
        }
        if (voice.bus == AudioBus::Effects && (!oldestEffect || voice.handle < oldestEffect->handle))
            oldestEffect = &voice;
    }
    if (sameClip >= kMaxVoicesPerClip)
        return *oldestOfClip;
    for (Voice& voice : voices_) {
        if (!voice.clip)
            return voice;
    }
    return oldestEffect ? *oldestEffect : voices_.front();
}

AudioMixer::Voice* AudioMixer::Find(VoiceHandle handle) {
    for (Voice& voice : voices_) {
        // A finished voice is reset and loses its clip, so an old handle finds nothing, even after
        // its slot is reused.
        if (voice.clip && voice.handle == handle && handle != 0)
            return &voice;
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle handle) const {
    return const_cast<AudioMixer*>(this)->Find(handle);
}

// Only starts the fade: the voice keeps its slot, and IsPlaying stays true, until Mix or Advance
// brings its gain to 0.
void AudioMixer::Stop(VoiceHandle handle, float fadeSeconds) {
    Voice* voice = Find(handle);
    if (!voice)
        return;
    voice->stopping = true;
    voice->target = 0.0f;
    voice->fadeSeconds = std::max(fadeSeconds, 0.0f);
    // Clearing the step makes PrepareStep work out a new one from the present gain; otherwise the
    // step of an earlier fade would carry on.
    voice->step = 0.0f;
}

void AudioMixer::StopAll() {
    for (Voice& voice : voices_)
        Stop(voice.handle);
}

bool AudioMixer::IsPlaying(VoiceHandle handle) const {
    return Find(handle) != nullptr;
}

std::size_t AudioMixer::ActiveVoices() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                  [](const Voice& voice) { return voice.clip != nullptr; }));
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    busTarget_[Index(bus)] = Clamp01(volume);
}

void AudioMixer::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
}

void AudioMixer::Mix(std::span<float> output, int sampleRate) {
    std::fill(output.begin(), output.end(), 0.0f);
    const int rate = std::max(sampleRate, 1);
    const float step = 1.0f / (kRampSeconds * static_cast<float>(rate));
    // Each bus's gain moves towards its volume over the buffer, the same way for all of its voices.
    const float frames = static_cast<float>(output.size() / 2);
    // Has to run before the bus ends are worked out, since it may move `busGain_` straight to its
    // targets.
    const float masterTarget = StartGains();
    std::array<float, 2> busEnd{};
    for (std::size_t bus = 0; bus < busGain_.size(); ++bus)
        busEnd[bus] = Approach(busGain_[bus], busTarget_[bus], step * frames);
    for (Voice& voice : voices_) {
        if (voice.clip &&
            !MixVoice(voice, output, rate, busGain_[Index(voice.bus)], busEnd[Index(voice.bus)]))
            voice = Voice{};
    }
    // Stored only after all voices are mixed, because each of them ramps from the old value.
    busGain_ = busEnd;
    sounding_ = ActiveVoices() > 0;
    for (std::size_t frame = 0; frame + 1 < output.size(); frame += 2) {
        masterGain_ = Approach(masterGain_, masterTarget, step);
        // The limit comes last, on the sum of all voices, as several together can exceed 1.
        output[frame] = SoftLimit(output[frame] * masterGain_);
        output[frame + 1] = SoftLimit(output[frame + 1] * masterGain_);
    }
}

bool AudioMixer::MixVoice(Voice& voice, std::span<float> output, int sampleRate, float busFrom, float busTo) {
    const AudioClip& clip = *voice.clip;
    // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz output moves 0.5 at pitch 1 and
    // 1.0 at pitch 2.
    const double advance = static_cast<double>(clip.SampleRate()) / sampleRate * voice.pitch;
    const double frames = static_cast<double>(clip.Frames());
    PrepareStep(voice, static_cast<float>(sampleRate));
    const float busStep = (busTo - busFrom) / static_cast<float>(std::max<std::size_t>(output.size() / 2, 1));
    float busGain = busFrom;
    for (std::size_t frame = 0; frame + 1 < output.size(); frame += 2) {
        if (voice.position >= frames) {
            if (!voice.loop)
                return false;
            // Keeps the overshoot so loops stay in time: position 100.5 in a 100-frame clip
            // becomes 0.5.
            voice.position = std::fmod(voice.position, frames);
        }
        float left = 0.0f, right = 0.0f;
        Read(clip, voice.position, voice.loop, left, right);
        busGain += busStep;
        const float gain = voice.gain * busGain;
        output[frame] += left * gain;
        output[frame + 1] += right * gain;
        voice.gain = Approach(voice.gain, voice.target, voice.step);
        voice.position += advance;
        if (voice.stopping && voice.gain <= 0.0f)
            return false;
    }
    return true;
}

// The silent counterpart of Mix: moves gains and positions by whole blocks, so voices end and
// handles expire without any samples being made.
void AudioMixer::Advance(std::size_t frames, int sampleRate) {
    const int rate = std::max(sampleRate, 1);
    const float step = 1.0f / (kRampSeconds * static_cast<float>(rate));
    const float masterTarget = StartGains();
    for (std::size_t bus = 0; bus < busGain_.size(); ++bus)
        busGain_[bus] = Approach(busGain_[bus], busTarget_[bus], step * static_cast<float>(frames));
    for (Voice& voice : voices_) {
        if (voice.clip && !AdvanceVoice(voice, frames, rate))
            voice = Voice{};
    }
    sounding_ = ActiveVoices() > 0;
    masterGain_ = Approach(masterGain_, masterTarget, step * static_cast<float>(frames));
}

bool AudioMixer::AdvanceVoice(Voice& voice, std::size_t frames, int sampleRate) {
    // Also keeps `frames - 1` below from wrapping round, as it is unsigned.
    if (frames == 0)
        return true;
    const AudioClip& clip = *voice.clip;
    const double advance = static_cast<double>(clip.SampleRate()) / sampleRate * voice.pitch;
    const double length = static_cast<double>(clip.Frames());
    if (length <= 0.0)
        return false;
    PrepareStep(voice, static_cast<float>(sampleRate));
    // The mix ends a clip at the first frame that starts at or past its end, and a stopping voice once its
    // gain is down.
    if (!voice.loop && voice.position + advance * static_cast<double>(frames - 1) >= length)
        return false;
    voice.gain = Approach(voice.gain, voice.target, voice.step * static_cast<float>(frames));
    if (voice.stopping && voice.gain <= 0.0f)
        return false;
    voice.position += advance * static_cast<double>(frames);
    if (voice.loop && voice.position >= length)
        voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioMixer::PrepareStep(Voice& voice, float sampleRate) {
    // A fade covers the way from where the gain was when it began; other changes take the ramp.
    if (voice.step > 0.0f)
        return;
    // From gain 0 to 0.5 over 2 seconds at 48000 Hz is 0.5 / 96000 per frame. The 1e-7 floor keeps
    // the step above 0 when the gain is already on target, so it still counts as prepared.
    voice.step = voice.fadeSeconds > 0.0f
                     ? std::max(std::abs(voice.target - voice.gain) / (voice.fadeSeconds * sampleRate), 1e-7f)
                     : 1.0f / (kRampSeconds * sampleRate);
}

// Muting only changes the target, so the master ramps down and the set volume is still there on
// unmuting.
float AudioMixer::StartGains() {
    const float masterTarget = muted_ ? 0.0f : masterVolume_;
    if (!sounding_) {  // changes made in silence cannot click: they take effect at once
        busGain_ = busTarget_;
        masterGain_ = masterTarget;
    }
    return masterTarget;
}

}  // namespace Norix
