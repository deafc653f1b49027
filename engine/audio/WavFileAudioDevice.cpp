// Recording and writing through the engine's file helpers.
#include "engine/audio/WavFileAudioDevice.h"

#include "engine/audio/WavCodec.h"
#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace Norix {

// Gathers the submitted samples in memory and encodes them as one two-channel file when the device
// is closed or destroyed.
WavFileAudioDevice::WavFileAudioDevice(std::string path, int sampleRate)
    : TimedAudioDevice(sampleRate), path_(std::move(path)) {}

WavFileAudioDevice::~WavFileAudioDevice() {
    // written_ turns true only after a write succeeds, so a failed Close is tried once more here;
    // frames submitted after a successful Close need another Close to reach the file.
    if (!written_)
        Close();
}

void WavFileAudioDevice::Submit(std::span<const float> frames) {
    recorded_.insert(recorded_.end(), frames.begin(), frames.end());
}

bool WavFileAudioDevice::Close() {
    try {
        FileSystem::WriteText(path_, WavCodec::Encode(recorded_, 2, SampleRate()));
    } catch (const FileError& failure) {
        Log::Warning("Cannot write the sound file \"" + path_ + "\": " + failure.what());
        return false;
    }
    written_ = true;
    return true;
}

}  // namespace Norix
