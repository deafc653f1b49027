// A named node of a scene: a transform, components, an active flag; owned by the Engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Norix {

class Engine;
class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Engine& engine, Scene& scene, std::string name);
    ~SceneObject() override;

    Engine& GetEngine() const { return *engine_; }
    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() { return *transform_; }
    const Transform& GetTransform() const { return *transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active, and every parent active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake/OnEnable down the hierarchy; deactivation OnDisable and stops routines.
    void SetActive(bool active);

    // Adds a component; Awake and OnEnable run at once when the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->class_ = &ComponentClass::Of<T>();
        return static_cast<T*>(AddComponent(std::move(component)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // The first live component that is a T (its class, a derived class, or a class implementing T), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (T* typed = c->template As<T>()) return typed;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (T* typed = c->template As<T>()) out.push_back(typed);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (std::size_t i = 0; i < transform_->ChildCount(); ++i) {
            if (T* found = transform_->Child(i).GetSceneObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (std::size_t i = 0; i < transform_->ChildCount(); ++i)
            transform_->Child(i).GetSceneObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->Parent()) {
            if (T* found = t->GetSceneObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

protected:
    void DestroyNow() override;

private:
    friend class Engine;
    friend class Transform;

    void UpdateActiveInHierarchy(bool parentActive);
    void SetScene(Scene& scene);
    void CollectDisable();
    void RunDestroyCallbacks();
    void ReleaseDestroyedComponents();

    Engine* engine_;
    std::uint64_t order_ = 0;  // creation order within the engine
    Scene* scene_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

}  // namespace Norix
