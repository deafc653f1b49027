// Activation and destruction walk the hierarchy parent first; lists are copied where callbacks may change them.
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"

namespace Norix {

// Runs the life of a scene object and its components: set-up, activation and destruction. The
// transform is created here as the first component, and the activation loops step over it.
// UpdateActiveInHierarchy carries the effective active flag down the tree and runs the enable or
// disable callbacks. DestroyNow makes two passes over the subtree, disabling first and destroying
// second, then asks the engine for a later release.
SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name) : engine_(&engine), scene_(&scene) {
    SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform->class_ = &ComponentClass::Of<Transform>();
    // Set by hand, because the activation loop skips the transform and would not wake it.
    transform->awoken_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    const Transform* parent = transform_->Parent();
    // Under an inactive parent the result stays false, so only activeSelf_ changes and no callback
    // runs.
    UpdateActiveInHierarchy(parent ? parent->GetSceneObject().ActiveInHierarchy() : true);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    // The template overload has already set the class; a component handed in directly gets it
    // here.
    if (!raw->class_) raw->class_ = &ComponentClass::OfComponent(*raw);
    components_.push_back(std::move(component));
    engine_->RegisterComponent(raw);
    if (activeInHierarchy_ && !destroying_) {
        raw->RunAwake();
        // Awake may disable the component or deactivate the object, so both flags are read after
        // it.
        if (raw->enabled_ && activeInHierarchy_) raw->RunEnable();
    }
    return raw;
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    // An unchanged flag ends the walk, since the children depend on this object only through it.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (component == transform_ || component->destroying_) continue;
        if (active) {
            component->RunAwake();
            if (component->enabled_ && activeInHierarchy_) component->RunEnable();
        } else {
            component->StopAllRoutines();
            component->RunDisable();
        }
        if (activeInHierarchy_ != active) return;  // a callback flipped the state again; it has done the rest
    }
    const std::vector<Transform*> children = transform_->Children();
    for (Transform* child : children) {
        if (!child->GetSceneObject().destroying_) child->GetSceneObject().UpdateActiveInHierarchy(active);
    }
}

void SceneObject::SetScene(Scene& scene) {
    scene_ = &scene;
    for (Transform* child : transform_->Children()) child->GetSceneObject().SetScene(scene);
}

void SceneObject::CollectDisable() {
    // Set before any callback, so a SetActive or DestroyNow made from one returns at once and a
    // component added by one is not woken.
    destroying_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (component == transform_) continue;
        component->StopAllRoutines();
        component->RunDisable();
    }
    const std::vector<Transform*> children = transform_->Children();
    for (Transform* child : children) {
        if (!child->GetSceneObject().destroying_) child->GetSceneObject().CollectDisable();
    }
}

void SceneObject::RunDestroyCallbacks() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
    const std::vector<Transform*> children = transform_->Children();
    for (Transform* child : children) {
        if (!child->GetSceneObject().IsDestroyed()) child->GetSceneObject().RunDestroyCallbacks();
    }
    // Comes after the object's own callbacks and those of its children.
    MarkDestroyed();
}

void SceneObject::ReleaseDestroyedComponents() {
    // This frees components and shifts indices, so it must not run inside the component loops
    // above.
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
}

void SceneObject::DestroyNow() {
    if (destroying_) return;
    // The whole subtree is disabled before the first destroy callback runs.
    CollectDisable();
    RunDestroyCallbacks();
    if (Transform* parent = transform_->Parent()) {
        // Unlinked only now, so the callbacks still see the parent. Descendants keep their links
        // to this object.
        parent->RemoveChild(transform_);
        transform_->parent_ = nullptr;
    }
    engine_->QueueRelease();
}

}  // namespace Norix
