// Where mixed sound goes: the seam between the engine's audio and a platform's output. The desktop plays
// through SDL, the web build through Web Audio; tests use a null or a file-writing device. Devices take
// 32-bit float stereo frames, pushed from the main thread, so no platform calls back into the engine.
#pragma once

#include <cstddef>
#include <span>

namespace Norix {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Frames per second the device plays.
    virtual int SampleRate() const = 0;
    // Stereo frames the device wants now, `elapsedSeconds` of real time after the previous call: what keeps
    // a live device's queue topped up, or the time's worth for a device without a clock of its own.
    virtual std::size_t FramesWanted(double elapsedSeconds) = 0;
    // Takes `frames.size() / 2` stereo frames (left, right) to play after those already given.
    virtual void Submit(std::span<const float> frames) = 0;
    // Whether the device throws away what it is given (it plays nothing): then nothing is mixed for it, and
    // it is only told how many frames have passed.
    virtual bool Discards() const { return false; }
    // `frames` stereo frames have passed unheard on a device that discards.
    virtual void Skip(std::size_t /*frames*/) {}
};

}  // namespace Norix
