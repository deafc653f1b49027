// The frame loop. Components join the Update lists when they start, so those created during a pass take part
// from the next frame; destroyed ones leave at once and their memory is released at the end of the frame.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/FileWriter.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace Norix {

namespace {
// Runs the frame loop over the scenes, objects and components that the engine holds. Step sets the
// frame's times first and then runs its stages in a fixed order, because later ones build on what
// earlier ones did. Components receive a creation number and join the type groups when registered,
// and FindFirst and FindAll combine the two to give results in a repeatable order. Destroyed
// components are marked first and freed later, when ReleaseDestroyed runs just before the Render
// stage, so searches have to skip marked ones.
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// previous_ takes the engine that was current before this one replaces it, so engines can nest and
// the destructor can hand the place back.
Engine::Engine(EngineSettings settings) : settings_(settings), random_(settings.seed), previous_(g_current) {
    g_current = this;
    Log::SetMainThread();
    if (settings_.manualClock) {
        auto manual = std::make_unique<ManualClock>();
        manualClock_ = manual.get();
        clock_ = std::move(manual);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    time_.maximumDeltaTime = settings_.maximumDeltaTime;
    routines_.onError = [](std::exception_ptr error) { Log::Exception(error); };
    tasks_.onUnobservedFault = [](std::exception_ptr error) { Log::Exception(error); };
    persistentScene_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    // The highest load order sorts this scene's components behind those of the other scenes in
    // searches, in line with Scenes, which lists it last.
    persistentScene_->loadOrder_ = std::numeric_limits<std::uint64_t>::max();
    activeScene_ = &CreateScene("Untitled");
}

Engine::~Engine() {
    // Objects go before the subsystems, so that their teardown can still reach them.
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && !object->GetTransform().Parent()) Destroy(object.get());
    }
    ReleaseDestroyed();
    objects_.clear();
    // Walks subsystemOrder_ backwards, so a subsystem listed later is gone before those listed
    // ahead of it. The type key is made before the erase ends the subsystem's life.
    for (auto it = subsystemOrder_.rbegin(); it != subsystemOrder_.rend(); ++it) {
        const EngineSubsystem& subsystem = **it;
        subsystems_.erase(std::type_index(typeid(subsystem)));
    }
    // An engine destroyed while another one is current leaves g_current alone.
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::Step(float deltaSeconds) {
    // 1. Clock.
    const float unscaled = std::max(0.0f, deltaSeconds);
    // The clock moves before Now is read below, so a manual clock's time already includes this
    // frame.
    clock_->OnStep(unscaled);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    // The cap applies before the scale: 0.5 s with a maximum of 0.1 s and a time scale of 2 gives
    // 0.2 s, while unscaledDeltaTime keeps the full 0.5 s.
    time_.deltaTime = std::min(unscaled, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = clock_->Now();
    routines_.SetTime(time_.frameCount, time_.time, time_.realtimeSinceStartup);
    tasks_.SetTime(time_.frameCount, time_.realtimeSinceStartup);
    Log::DispatchPending();
    FileWriter::Shared().DeliverFailures();

    RunStage(FrameStage::Input, time_.deltaTime);  // 2
    RunFixedSteps();                               // 3
    RunStarts();                                   // 4
    RunUpdates();                                  // 5
    routines_.ResumeDue();                         // 6
    tasks_.RunContinuations();                     // 7
    RunStage(FrameStage::Tweens, time_.deltaTime);  // 8
    RunLateUpdates();                               // 9
    RunStage(FrameStage::SceneActivation, time_.deltaTime);  // 10
    ReleaseDestroyed();                                      // 11
    RunStage(FrameStage::Render, time_.deltaTime);
}

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    scenes_.back()->loadOrder_ = NextOrder();
    return *scenes_.back();
}

void Engine::UnloadScene(Scene& scene) {
    // The persistent scene cannot be unloaded, and a second call for the same scene does nothing.
    if (&scene == persistentScene_.get() || !scene.loaded_) return;
    for (SceneObject* root : scene.RootObjects()) Destroy(root);
    scene.loaded_ = false;
    // The first scene still loaded takes over, in creation order, or the persistent scene when
    // none is left. loaded_ is already false for the scene going away, so the loop cannot choose
    // it again.
    if (activeScene_ == &scene) {
        activeScene_ = persistentScene_.get();
        for (const auto& other : scenes_) {
            if (other->loaded_) {
                activeScene_ = other.get();
                break;
            }
        }
    }
    QueueRelease();
}

std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : scenes_) {
        if (scene->loaded_) scenes.push_back(scene.get());
    }
    scenes.push_back(persistentScene_.get());
    return scenes;
}

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    // A parent decides the scene, even when another scene is active.
    Scene& scene = parent ? parent->GetSceneObject().GetScene() : *activeScene_;
    SceneObject& object = CreateObject(std::move(name), scene);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

SceneObject& Engine::CreateObject(std::string name, Scene& scene) {
    objects_.push_back(std::make_unique<SceneObject>(*this, scene, std::move(name)));
    SceneObject& object = *objects_.back();
    object.order_ = NextOrder();
    object.GetTransform().order_ = NextOrder();
    // The transform comes with its object, so it joins the type groups here for searches to find
    // it.
    byType_.Add(object.GetTransform());
    return object;
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    Transform* root = &object.GetTransform();
    while (root->Parent()) root = root->Parent();
    root->GetSceneObject().SetScene(*persistentScene_);
}

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& action) {
    // The count is fixed up front, so components registered by the action are not visited.
    // Indexing is needed because such a registration can reallocate components_ and would
    // invalidate iterators.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component->awoken_ && !component->destroying_) action(*component);
    }
}

void Engine::ApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { detail::Guarded(&c, [&] { c.OnApplicationPause(paused); }); });
    ApplicationPauseCallback.Invoke(paused);
}

void Engine::ApplicationQuit() {
    ForEachLiveComponent([](Component& c) { detail::Guarded(&c, [&] { c.OnApplicationQuit(); }); });
    ApplicationQuitCallback.Invoke();
}

EventToken Engine::AddStageHandler(FrameStage stage, std::function<void(float)> handler) {
    return stages_[static_cast<int>(stage)].Add(std::move(handler));
}

void Engine::RemoveStageHandler(FrameStage stage, EventToken token) { stages_[static_cast<int>(stage)].Remove(token); }

void Engine::RunStage(FrameStage stage, float dt) { stages_[static_cast<int>(stage)].Invoke(dt); }

void Engine::RunFixedSteps() {
    // Adds scaled time, so a time scale of zero brings no new fixed steps.
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    // The tolerance lets a step run when rounding leaves the sum a hair short. Steps past the cap
    // are still subtracted, so they are dropped instead of carried over: 0.21 s at a step of 0.02
    // s goes round ten times, runs eight steps and keeps about 0.01 s.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        if (steps++ < kMaxFixedStepsPerFrame) RunStage(FrameStage::FixedStep, time_.fixedDeltaTime);
    }
}

void Engine::RegisterComponent(Component* component) {
    component->order_ = NextOrder();
    components_.push_back(component);
    byType_.Add(*component);
}

void Engine::RunStarts() { starts_.Run(&Component::RunStart, nextOrder_); }

void Engine::RunUpdates() { updates_.Run(&Component::Update, nextOrder_); }

void Engine::RunLateUpdates() { lateUpdates_.Run(&Component::LateUpdate, nextOrder_); }

std::tuple<std::uint64_t, std::uint64_t, std::uint64_t> Engine::SearchOrder(const Component& component) {
    const SceneObject& object = component.GetSceneObject();
    // Compared from left to right: load order of the scene, then creation order of the object,
    // then of the component. An object numbered 9 in a scene loaded first precedes one numbered 4
    // in a scene loaded later.
    return {object.GetScene().loadOrder_, object.order_, component.order_};
}

bool Engine::Searchable(const Component& component, bool includeInactive) const {
    const SceneObject& object = component.GetSceneObject();
    return !component.IsDestroyed() && !object.IsDestroyed() && object.GetScene().IsLoaded() &&
           (includeInactive || object.ActiveInHierarchy());
}

Component* Engine::FindFirst(std::size_t key, bool includeInactive) const {
    Component* first = nullptr;
    for (Component* component : byType_.Of(key, objects_)) {
        // Groups have no set order, so the whole group is scanned for the lowest search order; one
        // pass does it without sorting.
        if (Searchable(*component, includeInactive) && (!first || SearchOrder(*component) < SearchOrder(*first)))
            first = component;
    }
    return first;
}

std::vector<Component*> Engine::FindAll(std::size_t key, bool includeInactive) const {
    std::vector<Component*> found;
    for (Component* component : byType_.Of(key, objects_)) {
        if (Searchable(*component, includeInactive)) found.push_back(component);
    }
    std::sort(found.begin(), found.end(),
              [](const Component* a, const Component* b) { return SearchOrder(*a) < SearchOrder(*b); });
    return found;
}

void Engine::QueueComponentRelease(SceneObject& owner) {
    componentReleases_.push_back(&owner);
    releasePending_ = true;
}

void Engine::ReleaseDestroyed() {
    if (!releasePending_) return;
    releasePending_ = false;
    // The lists of plain pointers are cleaned first, since their tests read the components, which
    // the steps below free.
    std::erase_if(components_, [](const Component* c) { return c->IsDestroyed(); });
    byType_.DropDestroyed();
    for (SceneObject* owner : componentReleases_) {
        // A destroyed owner is left to the erase of objects_ below. That erase has to come after
        // this loop, or the queued pointers would refer to freed objects.
        if (!owner->IsDestroyed()) owner->ReleaseDestroyedComponents();
    }
    componentReleases_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
    // Scenes go last, after the objects that refer to them.
    std::erase_if(scenes_, [](const std::unique_ptr<Scene>& s) { return !s->loaded_; });
}

}  // namespace Norix
