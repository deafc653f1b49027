// The desktop's sound output without a sound card: SDL's dummy driver plays (and drops) what the queue is
// given, and a driver that cannot open says why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlAudioDevice.h"

namespace {

using Norix::SdlAudioDevice;

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* was = std::getenv("SDL_AUDIODRIVER"))
            previous_ = was;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    }

private:
    std::string previous_;
};

TEST(SdlAudioDevice, KeepsItsQueueToppedUp) {
    const AudioDriver dummy("dummy");
    std::string error;
    auto device = SdlAudioDevice::Open(&error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(device->DriverName(), "dummy");
    EXPECT_GT(device->SampleRate(), 0);
    const std::size_t wanted = device->FramesWanted(0.0);
    EXPECT_NEAR(static_cast<double>(wanted), SdlAudioDevice::kQueueSeconds * device->SampleRate(), 1.0);
    device->Submit(std::vector<float>(wanted * 2, 0.0f));
    EXPECT_LT(device->FramesWanted(0.0), wanted / 2) << "the queue is full again";
}

TEST(SdlAudioDevice, ADriverThatCannotOpenSaysWhy) {
    const AudioDriver missing("no-such-driver");
    std::string error;
    EXPECT_EQ(SdlAudioDevice::Open(&error), nullptr);
    EXPECT_EQ(error.rfind("no sound system: ", 0), 0u) << error;
}

}  // namespace
