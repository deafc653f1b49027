// SDL converts nothing: the device is opened for exactly the float stereo the mixer writes, at whatever rate
// the hardware prefers.
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace Norix {

namespace {
constexpr std::size_t kFrameBytes = 2 * sizeof(float);

// Opens the default playback device for float stereo at the rate the hardware prefers, which lands in `rate`;
// 0 when it cannot. `Format` is SDL's description of an audio format, taken from the opening call's own
// declaration.
template <typename Format>
SDL_AudioDeviceID OpenPlayback(SDL_AudioDeviceID (*open)(const char*, int, const Format*, Format*, int),
                               int& rate) {
    Format wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    Format obtained{};
    const SDL_AudioDeviceID device = open(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    rate = obtained.freq;
    return device;
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = std::string("no sound system: ") + SDL_GetError();
        return nullptr;
    }
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
    device->device_ = OpenPlayback(SDL_OpenAudioDevice, device->sampleRate_);
    if (device->device_ == 0) {
        if (error)
            *error = std::string("no sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0)
        return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioDevice::FramesWanted(double) {
    const auto target = static_cast<std::size_t>(kQueueSeconds * sampleRate_);
    const std::size_t queued = SDL_GetQueuedAudioSize(device_) / kFrameBytes;
    return queued < target ? target - queued : 0;
}

void SdlAudioDevice::Submit(std::span<const float> frames) {
    SDL_QueueAudio(device_, frames.data(), static_cast<Uint32>(frames.size() * sizeof(float)));
}

std::string SdlAudioDevice::DriverName() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

}  // namespace Norix
