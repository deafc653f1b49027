// A background scene load: its progress, whether activation is allowed, and its completion event.
// Shared between SceneManager and the caller; every member is read and written on the main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace Norix {

class SceneParseJob;

class AsyncOperation {
public:
    explicit AsyncOperation(int buildIndex) : buildIndex_(buildIndex) {}

    // 0 to 0.9 while files are parsed, 0.9 once parsed and waiting for activation, 1 once activated.
    float Progress() const;
    // Activated, or failed.
    bool IsDone() const { return done_; }
    bool Failed() const { return !error_.empty(); }
    // The logged message of a failure ("Data file ..., object ..., field ...: ..."), else empty.
    const std::string& Error() const { return error_; }
    int BuildIndex() const { return buildIndex_; }

    // While false, a parsed scene waits: nothing is unloaded and none of its objects exist. Set it before the
    // frame's scene-activation stage to hold the load (loads activate in the order they were started).
    bool allowSceneActivation = true;

    // Raised on the main thread once the new scene is active and its objects have woken; not on failure, and
    // not for listeners added after completion.
    Event<AsyncOperation&> CompletedCallback;
    // Raised on the main thread when the load has failed (Error says why), whether or not its activation was
    // allowed; not for listeners added after the failure (check Failed first), and not when it was refused at
    // once (an unknown build index: Failed is already true when LoadSceneAsync returns).
    Event<AsyncOperation&> FailedCallback;

private:
    friend class SceneManager;

    int buildIndex_;
    std::shared_ptr<const SceneParseJob> job_;
    bool done_ = false;
    std::string error_;
};

}  // namespace Norix
