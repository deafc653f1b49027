// Discovery walks each parsed tree with an explicit stack (a hostile file may nest deeply) and queues every
// string under a "template" or "asset" key as a file to parse.
#include "engine/scene/SceneParseJob.h"

#include <algorithm>

#include "engine/scene/DataFiles.h"

namespace Norix {

SceneParseJob::SceneParseJob(std::filesystem::path root, std::string scenePath)
    : root_(std::move(root)), scenePath_(std::move(scenePath)) {
    seen_.insert(scenePath_);
}

float SceneParseJob::Progress() const {
    if (IsDone())
        return 1.0f;
    // The share can fall as files are discovered: a scene naming one template gives 1/2, and if
    // that template names three more files the next value is 2/5.
    return static_cast<float>(parsed_.load()) / static_cast<float>(std::max(1, known_.load()));
}

void SceneParseJob::Finish() {
    // Must be the job's last write. The release store pairs with the acquire load in IsDone, so a
    // thread that sees true also sees the finished error_, scene_ and files_.
    done_.store(true, std::memory_order_release);
}

bool SceneParseJob::Step() {
    if (IsDone())
        return false;
    if (cancelled_.load()) {
        error_ = "loading of \"" + scenePath_ + "\" was cancelled";
        Finish();
        return false;
    }
    try {
        // The first step reads the scene, and its failure reaches the outer catch and fails the
        // job. Later steps take one queued file each, newest first.
        if (!sceneRead_) {
            sceneRead_ = true;
            scene_ = DataFiles::ReadJson(root_, DataFiles::NormalisePath(scenePath_));
            Discover(scene_);
        } else if (!queue_.empty()) {
            const std::string path = std::move(queue_.back());
            queue_.pop_back();
            try {
                files_.emplace_back(path, DataFiles::ReadJson(root_, path));
                Discover(files_.back().second);
            } catch (const std::exception&) {
                // Reported with its referrer when the scene is built.
            }
        }
    } catch (const std::exception& failure) {
        error_ = failure.what();
        Finish();
        return false;
    }
    // A referenced file that failed to parse counts too, so parsed_ can still catch up with
    // known_. Discover has raised known_ by now, which keeps the share at or below 1.
    parsed_.fetch_add(1);
    if (queue_.empty()) {
        Finish();
        return false;
    }
    return true;
}

void SceneParseJob::RunToEnd() {
    while (Step()) {
    }
}

void SceneParseJob::Discover(const Json& root) {
    std::vector<const Json*> stack{&root};
    while (!stack.empty()) {
        const Json& node = *stack.back();
        stack.pop_back();
        if (node.is_object()) {
            for (const char* key : {"template", "asset"}) {
                const auto it = node.find(key);
                if (it == node.end() || !it->is_string())
                    continue;
                try {
                    std::string path = DataFiles::NormalisePath(it->get<std::string>());
                    // Insertion succeeds once per normalised path, so a template used ten times is
                    // parsed once and templates naming each other cannot keep the queue going
                    // forever.
                    if (seen_.insert(path).second) {
                        queue_.push_back(std::move(path));
                        known_.fetch_add(1);
                    }
                } catch (const std::exception&) {
                    // An unsafe path is reported by the builder.
                }
            }
        }
        if (node.is_structured()) {
            for (const Json& child : node)
                stack.push_back(&child);
        }
    }
}

}  // namespace Norix
