// Reads and parses a scene file and the template and asset files it names (transitively), one file per Step.
// It touches no engine state, so it runs on a worker thread, or a step per frame where there are no threads.
#pragma once

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Json.h"

namespace Norix {

class SceneParseJob {
public:
    SceneParseJob(std::filesystem::path root, std::string scenePath);

    // Parses the next file; false once the job is done (finished, failed or cancelled). Never throws.
    bool Step();
    void RunToEnd();
    // Asks a running job to stop after the current file.
    void Cancel() { cancelled_.store(true); }

    // Thread-safe: whether the results below may be read, and the share of known files parsed (0 to 1).
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    float Progress() const;

    // Only once IsDone. A failure concerns the scene file itself; a referenced file that cannot be parsed is
    // left for the builder, which reports it with the object and field that named it.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& ScenePath() const { return scenePath_; }
    Json TakeScene() { return std::move(scene_); }
    std::vector<std::pair<std::string, Json>> TakeFiles() { return std::move(files_); }

private:
    void Discover(const Json& root);
    void Finish();

    std::filesystem::path root_;
    std::string scenePath_;
    Json scene_;
    std::vector<std::pair<std::string, Json>> files_;
    std::vector<std::string> queue_;  // referenced files not yet parsed
    std::set<std::string> seen_;
    std::string error_;
    bool sceneRead_ = false;
    std::atomic<int> parsed_{0};
    std::atomic<int> known_{1};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
};

}  // namespace Norix
