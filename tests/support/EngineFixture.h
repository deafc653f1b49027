// The base fixture of scenario tests: a headless engine on a manual clock, a seeded random source,
// a temporary data folder and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace NorixTest {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override;
    void TearDown() override;

    Norix::Engine& GetEngine() { return *engine_; }
    Norix::ManualClock& Clock() { return *engine_->GetManualClock(); }
    Norix::LogCapture& Logs() { return *log_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Steps `frames` frames of `dt` seconds each.
    void StepFrames(int frames, float dt = kFrame);
    // Steps frames of `dt` until `seconds` of frame time have passed.
    void StepSeconds(float seconds, float dt = kFrame);

    Norix::SceneObject& CreateObject(const std::string& name, Norix::Transform* parent = nullptr) {
        return engine_->CreateObject(name, parent);
    }

private:
    std::unique_ptr<Norix::LogCapture> log_;
    std::unique_ptr<Norix::Engine> engine_;
    std::filesystem::path dataDir_;
};

}  // namespace NorixTest
