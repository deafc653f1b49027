// The frame loop and the owner of scenes, scene objects, time, random numbers, routines and tasks.
// One engine is current at a time (tests make one per test). Frame order: engine/core/README.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentsByType.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/UpdateList.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/TaskScheduler.h"

namespace Norix {

struct EngineSettings {
    bool manualClock = true;              // false: the real steady clock
    std::uint64_t seed = 12345;           // of the engine's Random
    float fixedDeltaTime = 0.02f;         // seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut to this
};

// A per-engine service (physics world, tween runner, scene loader, renderer) made on first use by
// Engine::GetSubsystem<T>() with `T(Engine&)`, and destroyed with the engine after every scene object.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
};

// Work that subsystems plug into the frame; see Step for where each runs.
enum class FrameStage : std::uint8_t { Input, FixedStep, Tweens, SceneActivation, Render };

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; Current() must only be called while one exists.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame of `deltaSeconds` real seconds:
    //  1 clock, 2 input, 3 fixed steps, 4 Start, 5 Update, 6 routines, 7 task continuations, 8 tweens,
    //  9 LateUpdate, 10 scene activations, 11 release of destroyed objects, then render.
    void Step(float deltaSeconds);

    // Scenes. Objects are created in the active scene unless told otherwise.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    Scene& PersistentScene() { return *persistentScene_; }
    Scene& ActiveScene() { return *activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    // Destroys every object of the scene; the scene is released at the end of the frame.
    void UnloadScene(Scene& scene);
    // Loaded scenes in load order (the persistent scene last).
    std::vector<Scene*> Scenes() const;

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateObject(std::string name, Scene& scene);
    // Moves the root of `object` to the persistent scene, which survives scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    // The first component that is a T among the loaded scenes: scenes in load order, objects in creation order,
    // components in their object's order; active objects only unless asked. Only components of type T are
    // walked, not every object.
    template <class T>
    T* FindFirstComponent(bool includeInactive = false) const {
        Component* found = FindFirst(ComponentClass::KeyOf<T>(), includeInactive);
        return found ? found->template As<T>() : nullptr;
    }
    // Every such component, in the same order.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : FindAll(ComponentClass::KeyOf<T>(), includeInactive))
            found.push_back(component->template As<T>());
        return found;
    }

    // Delivers application pause/resume and quit to every live component that has been created.
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    // Raised after the components have been told (front ends and savers listen).
    Event<bool> ApplicationPauseCallback;
    Event<> ApplicationQuitCallback;

    // Plugs subsystem work into a stage of the frame; FixedStep handlers get the fixed step in seconds,
    // the others the scaled frame time.
    EventToken AddStageHandler(FrameStage stage, std::function<void(float)> handler);
    void RemoveStageHandler(FrameStage stage, EventToken token);

    // The engine's one T, created on first use.
    template <class T>
        requires std::is_base_of_v<EngineSubsystem, T>
    T& GetSubsystem() {
        auto it = subsystems_.find(std::type_index(typeid(T)));
        if (it == subsystems_.end()) {
            auto created = std::make_unique<T>(*this);
            T& subsystem = *created;
            subsystems_.emplace(std::type_index(typeid(T)), std::move(created));
            subsystemOrder_.push_back(&subsystem);
            return subsystem;
        }
        return static_cast<T&>(*it->second);
    }
    // The engine's T if it has been created, else null.
    template <class T>
    T* FindSubsystem() const {
        auto it = subsystems_.find(std::type_index(typeid(T)));
        return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    Clock& GetClock() { return *clock_; }
    // The manual clock, or null when the engine runs on the real clock.
    ManualClock* GetManualClock() { return manualClock_; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& Routines() { return routines_; }
    TaskScheduler& Tasks() { return tasks_; }

    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t ComponentCount() const { return components_.size(); }
    // Components whose Update runs each frame: started, active, enabled, updating, and with an Update.
    std::size_t UpdatingCount() const { return updates_.Size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    std::uint64_t NextOrder() { return nextOrder_++; }
    void RegisterComponent(Component* component);
    void QueueRelease() { releasePending_ = true; }
    void QueueComponentRelease(SceneObject& owner);
    void RunStage(FrameStage stage, float dt);
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ReleaseDestroyed();
    void ForEachLiveComponent(const std::function<void(Component&)>& action);
    Component* FindFirst(std::size_t key, bool includeInactive) const;
    std::vector<Component*> FindAll(std::size_t key, bool includeInactive) const;
    bool Searchable(const Component& component, bool includeInactive) const;
    // Scenes in load order, then objects in creation order, then components in their object's order.
    static std::tuple<std::uint64_t, std::uint64_t, std::uint64_t> SearchOrder(const Component& component);

    EngineSettings settings_;
    std::unique_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;
    TimeState time_;
    Random random_;
    RoutineScheduler routines_;
    TaskScheduler tasks_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<Component*> components_;                 // creation order, transforms excluded
    UpdateList starts_;  // enabled and not yet started
    UpdateList updates_;
    UpdateList lateUpdates_;
    mutable ComponentsByType byType_;
    std::vector<SceneObject*> componentReleases_;        // live owners of destroyed components
    std::vector<std::unique_ptr<Scene>> scenes_;         // load order
    std::unique_ptr<Scene> persistentScene_;
    Scene* activeScene_ = nullptr;
    Event<float> stages_[5];  // snapshot semantics: a handler may remove itself; no copy per frame
    std::unordered_map<std::type_index, std::unique_ptr<EngineSubsystem>> subsystems_;
    std::vector<EngineSubsystem*> subsystemOrder_;  // creation order; destroyed in reverse
    double fixedAccumulator_ = 0.0;
    std::uint64_t nextOrder_ = 1;  // creation order of scenes, objects and components
    bool releasePending_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace Norix
