// Loads the scenes of the scene list by build index: at once (the start scene), or in the background with the
// activation held until the caller allows it. One per engine: Engine::GetSubsystem<SceneManager>().
//
// Activation (in FrameStage::SceneActivation, or inside LoadScene), in this order:
//  1. the new scene's objects are created, their fields read and references bound (nothing wakes yet);
//  2. single mode: every loaded scene but the persistent one is unloaded (OnDisable, OnDestroy);
//  3. the new scene becomes the active scene;
//  4. its objects wake: Awake and OnEnable, roots in file order, parents before children;
//  5. SceneLoadedCallback, then the operation's CompletedCallback.
// A fault in the scene's data stops at step 1: the error is logged, what was built is destroyed, the loaded
// scenes stay as they were and the operation ends failed, raising its FailedCallback instead of its
// completion. A parse that fails ends the operation so even while its activation is held.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"

namespace Norix {

class SceneParseJob;

enum class LoadSceneMode : std::uint8_t {
    Single,    // replaces the loaded scenes (objects marked to survive stay)
    Additive,  // adds to them
};

enum class SceneParsing : std::uint8_t {
    WorkerThread,      // files are parsed on a std::thread (the default where threads exist)
    SpreadOverFrames,  // one file per frame on the main thread
};

class SceneManager final : public EngineSubsystem {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    // Whether this build can parse on a worker thread (not in a single-threaded web build).
    static constexpr bool kThreadsAvailable =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif

    // The scene list asset (a Norix.SceneList), data-root relative; "scenes/list.json" by default.
    void SetSceneListPath(std::string path) {
        sceneListPath_ = std::move(path);
    }
    // Number of scenes in the list; 0 (logged) when the list cannot be loaded.
    int SceneCount();
    // The scene file of a build index, or empty after logging an error.
    std::string ScenePath(int buildIndex);

    // How background loads parse; WorkerThread falls back to SpreadOverFrames where threads are missing.
    void SetParsing(SceneParsing parsing) {
        parsing_ = parsing;
    }
    SceneParsing Parsing() const {
        return kThreadsAvailable ? parsing_ : SceneParsing::SpreadOverFrames;
    }

    // Loads and activates the scene within the call; false (logged) when it cannot be loaded.
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // As LoadScene, for a data-relative scene file that is not in the scene list (samples, galleries); its
    // build index reads -1. A path that leaves the data folder is refused.
    bool LoadSceneFile(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts a background load. The operation is never null: an unknown index gives one that has failed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);

    // Raised after a scene has been activated, before the operation's completion.
    Event<Scene&> SceneLoadedCallback;

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        std::shared_ptr<SceneParseJob> job;
        LoadSceneMode mode;
        bool threaded;
    };

    // Parses and activates `path` within the call.
    bool LoadNow(int buildIndex, const std::string& path, LoadSceneMode mode);

    // The scene file of a build index, or empty with `error` set.
    std::string FindScenePath(int buildIndex, std::string& error);
    void OnSceneActivationStage();
    bool Activate(Pending& pending);
    void Fail(AsyncOperation& operation, const std::string& message);
    bool StartWorker(const std::shared_ptr<SceneParseJob>& job);

    Engine& engine_;
    EventToken stageToken_;
    std::string sceneListPath_ = "scenes/list.json";
    SceneParsing parsing_ = SceneParsing::WorkerThread;
    std::deque<Pending> pending_;  // in the order started; activated in that order
};

}  // namespace Norix
