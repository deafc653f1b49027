// Background loads parse through SceneParseJob (worker thread or one file per frame); everything that touches
// engine objects happens in Activate, on the main thread.
#include "engine/scene/SceneManager.h"

#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ParsedFiles.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneParseJob.h"
#include "engine/scene/SceneTypes.h"

namespace Norix {

namespace {

// A "name" that is missing or not a string falls back to the file name without folder or
// extension, so "scenes/intro.json" gives "intro". An empty "name" string is kept as it is.
std::string SceneName(const Json& scene, const std::string& path) {
    if (scene.is_object()) {
        const auto name = scene.find("name");
        if (name != scene.end() && name->is_string())
            return name->get<std::string>();
    }
    return std::filesystem::path(path).stem().string();
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    RegisterSceneTypes();
    // The handler captures this, so the token must be kept and the handler removed before the
    // manager goes away.
    stageToken_ =
        engine_.AddStageHandler(FrameStage::SceneActivation, [this](float) { OnSceneActivationStage(); });
}

SceneManager::~SceneManager() {
    engine_.RemoveStageHandler(FrameStage::SceneActivation, stageToken_);
    // Workers own their job and stop after the current file; nothing waits for them.
    for (Pending& pending : pending_)
        pending.job->Cancel();
}

int SceneManager::SceneCount() {
    const SceneList* list = engine_.GetSubsystem<AssetDatabase>().Load<SceneList>(sceneListPath_);
    return list ? static_cast<int>(list->scenes.size()) : 0;
}

std::string SceneManager::FindScenePath(int buildIndex, std::string& error) {
    const SceneList* list = engine_.GetSubsystem<AssetDatabase>().Load<SceneList>(sceneListPath_);
    if (!list) {
        error = "Scene list \"" + sceneListPath_ + "\" cannot be loaded";
        return {};
    }
    // The range is tested on the signed value, before the cast to size_t: with 3 scenes, 0 to 2
    // pass while -1 and 3 set `error`.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list->scenes.size())) {
        error = "Scene with build index " + std::to_string(buildIndex) + " is not in the scene list \"" +
                sceneListPath_ + "\" (" + std::to_string(list->scenes.size()) + " scenes)";
        return {};
    }
    return list->scenes[static_cast<std::size_t>(buildIndex)];
}

std::string SceneManager::ScenePath(int buildIndex) {
    std::string error;
    std::string path = FindScenePath(buildIndex, error);
    if (!error.empty())
        Log::Error(error);
    return path;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const std::string path = ScenePath(buildIndex);
    return !path.empty() && LoadNow(buildIndex, path, mode);
}

bool SceneManager::LoadSceneFile(const std::string& path, LoadSceneMode mode) {
    return LoadNow(-1, path, mode);
}

bool SceneManager::LoadNow(int buildIndex, const std::string& path, LoadSceneMode mode) {
    // This load never enters pending_, so it activates ahead of background loads still queued and
    // does not consult allowSceneActivation.
    Pending pending{std::make_shared<AsyncOperation>(buildIndex),
                    std::make_shared<SceneParseJob>(engine_.GetSubsystem<AssetDatabase>().DataRoot(), path),
                    mode, false};
    pending.operation->job_ = pending.job;
    pending.job->RunToEnd();
    return Activate(pending);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>(buildIndex);
    std::string error;
    const std::string path = FindScenePath(buildIndex, error);
    if (path.empty()) {
        // Fail only logs and marks the operation. FailedCallback is not raised, as no listener can
        // be attached before the return, so callers must check the state of the operation they get
        // back.
        Fail(*operation, error);
        return operation;
    }
    auto job = std::make_shared<SceneParseJob>(engine_.GetSubsystem<AssetDatabase>().DataRoot(), path);
    operation->job_ = job;
    // StartWorker is reached only in WorkerThread mode. If it returns false the job is queued as
    // not threaded, and the activation stage steps it.
    const bool threaded = Parsing() == SceneParsing::WorkerThread && StartWorker(job);
    pending_.push_back(Pending{operation, job, mode, threaded});
    return operation;
}

bool SceneManager::StartWorker(const std::shared_ptr<SceneParseJob>& job) {
    try {
        // The lambda holds its own shared_ptr, which keeps the job alive on the detached thread
        // even after the manager and its queue are gone.
        std::thread([job] { job->RunToEnd(); }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;  // no thread to be had: the job is stepped per frame instead
    }
}

void SceneManager::OnSceneActivationStage() {
    // Loads started during this stage (by a completion listener) wait for the next frame.
    const std::size_t count = pending_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each unthreaded job advances by one file per frame, including those behind a held load.
        // A threaded job must not be stepped here, because its worker is already running Step on
        // the same unsynchronised fields.
        Pending& pending = pending_[i];
        if (!pending.threaded)
            pending.job->Step();
    }
    std::size_t remaining = count;
    // Only the front is examined, which keeps activation in start order: if A is still parsing and
    // B is done, B waits. With two loads queued, a third added by a listener during Activate finds
    // `remaining` at 0 and stays queued.
    while (remaining > 0 && !pending_.empty() && pending_.front().job->IsDone()) {
        if (!pending_.front().job->Failed() && !pending_.front().operation->allowSceneActivation)
            break;
        // The entry leaves the queue before Activate runs, since scene code and listeners called
        // from there may start further loads and change pending_.
        Pending taken = std::move(pending_.front());
        pending_.pop_front();
        --remaining;
        Activate(taken);
    }
}

void SceneManager::Fail(AsyncOperation& operation, const std::string& message) {
    Log::Error(message);
    operation.done_ = true;
    operation.error_ = message;
}

bool SceneManager::Activate(Pending& pending) {
    AsyncOperation& operation = *pending.operation;
    SceneParseJob& job = *pending.job;
    // Checked before anything is created, so a failed parse leaves the engine's scenes untouched.
    if (job.Failed()) {
        Fail(operation, job.Error());
        operation.FailedCallback.Invoke(operation);
        return false;
    }
    AssetDatabase& assets = engine_.GetSubsystem<AssetDatabase>();
    // The worker's parsed trees are moved into the asset database for the build below. Both ways
    // out of the build clear them again.
    for (auto& [path, root] : job.TakeFiles())
        assets.Parsed().Adopt(path, std::move(root));
    const Json scene = job.TakeScene();
    Scene& created = engine_.CreateScene(SceneName(scene, job.ScenePath()), operation.BuildIndex());
    {
        SceneBuilder builder(engine_, assets);
        try {
            builder.AddSceneObjects(scene, job.ScenePath(), created);
            builder.BindReferences();
        } catch (const std::exception& failure) {
            // Discard runs while the scene still exists, so the builder lets go of its objects
            // before UnloadScene removes the scene they were added to.
            builder.Discard();
            engine_.UnloadScene(created);
            assets.Parsed().Clear();
            Fail(operation, failure.what());
            operation.FailedCallback.Invoke(operation);
            return false;
        }
        assets.Parsed().Clear();
        // Unloading waits until building and binding have succeeded, because nothing after this
        // point can bring the old scenes back.
        if (pending.mode == LoadSceneMode::Single) {
            for (Scene* loaded : engine_.Scenes()) {
                if (loaded != &created && loaded != &engine_.PersistentScene())
                    engine_.UnloadScene(*loaded);
            }
        }
        engine_.SetActiveScene(created);
        builder.Activate();
    }
    // Set before either callback, so listeners already see a finished operation.
    operation.done_ = true;
    SceneLoadedCallback.Invoke(created);
    operation.CompletedCallback.Invoke(operation);
    return true;
}

}  // namespace Norix
