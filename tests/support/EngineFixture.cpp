// Every test gets its own engine and an empty data folder, removed afterwards.
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <random>

#include "engine/core/FileWriter.h"

namespace NorixTest {

void EngineFixture::SetUp() {
    Norix::Log::SetEcho(false);
    log_ = std::make_unique<Norix::LogCapture>();
    engine_ = std::make_unique<Norix::Engine>(Norix::EngineSettings{});
    std::random_device device;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("norix-test-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(dataDir_);
    setenv("NORIX_DATA_DIR", dataDir_.c_str(), 1);
}

void EngineFixture::TearDown() {
    engine_.reset();
    // Writes still on their way would land in (or fail on) a folder being removed.
    Norix::FileWriter::Shared().Flush();
    log_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
    unsetenv("NORIX_DATA_DIR");
    Norix::Log::SetEcho(true);
}

void EngineFixture::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineFixture::StepSeconds(float seconds, float dt) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    StepFrames(frames, dt);
}

}  // namespace NorixTest
