// The end-to-end tests' fixture: an empty persistent data folder per test, a log capture, and runners of the
// whole game without a window (each its own engine, as a fresh start of the program).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"

namespace AppTest {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A started runner over the test's data folder, the bot playing when `autoplay` (buying upgrades unless
    // `noUpgrades`).
    std::unique_ptr<Tractor::HeadlessRunner> Launch(bool autoplay, int levels = 0, bool noUpgrades = false);
    // Steps until `done` holds (checked every frame) or `maxFrames` have passed; false on the latter.
    static bool StepUntil(Tractor::HeadlessRunner& runner, const std::function<bool()>& done, int maxFrames);
    // The analytics file's lines.
    std::vector<std::string> AnalyticsLines() const;

    const std::filesystem::path& DataDir() const { return dataDir_; }
    Norix::LogCapture& Logs() { return *log_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Norix::LogCapture> log_;
};

}  // namespace AppTest
