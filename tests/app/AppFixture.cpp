// Temporary data folders for whole-game runs.
#include "tests/app/AppFixture.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/core/FileWriter.h"
#include "engine/platform/JsonLinesAnalytics.h"

namespace AppTest {

// Points the persistent data folder at a new temporary directory before each test and removes it
// afterwards. Runners get the folder through their options, other readers through the environment
// variable, so both must name the same path.
void AppFixture::SetUp() {
    Norix::Log::SetEcho(false);
    log_ = std::make_unique<Norix::LogCapture>();
    std::random_device device;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("tractor-app-test-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(dataDir_);
    // Readers outside a runner (the progress record, the analytics file) look in the same folder.
    setenv("NORIX_DATA_DIR", dataDir_.c_str(), 1);
}

void AppFixture::TearDown() {
    // Flushed before the folder goes, so that no queued write is left for it.
    Norix::FileWriter::Shared().Flush();
    log_.reset();
    // With an error code remove_all does not throw, so a failed clean-up does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
    unsetenv("NORIX_DATA_DIR");
    Norix::Log::SetEcho(true);
}

std::unique_ptr<Tractor::HeadlessRunner> AppFixture::Launch(bool autoplay, int levels, bool noUpgrades) {
    Tractor::HeadlessOptions options;
    options.autoplay = autoplay;
    options.levels = levels;
    options.noUpgrades = noUpgrades;
    options.dataDir = dataDir_.string();
    options.printLevels = false;
    auto runner = std::make_unique<Tractor::HeadlessRunner>(options);
    // ASSERT macros need a void function, so a failed start is recorded and the runner is still
    // returned.
    EXPECT_TRUE(runner->Start());
    return runner;
}

bool AppFixture::StepUntil(Tractor::HeadlessRunner& runner, const std::function<bool()>& done,
                           int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done())
            return true;
        runner.StepFrame();
    }
    // Counts a condition met by the very last step.
    return done();
}

std::vector<std::string> AppFixture::AnalyticsLines() const {
    Norix::FileWriter::Shared().Flush();
    std::vector<std::string> lines;
    std::ifstream file(dataDir_ / Norix::JsonLinesAnalytics::kDefaultFileName);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace AppTest
