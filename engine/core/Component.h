// Behaviour attached to a scene object, with the engine's lifecycle callbacks (order in engine/core/README.md).
#pragma once

#include <cstdint>

#include "engine/core/ComponentClass.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace Norix {

class Collider;
class FieldVisitor;
class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    // Enabling calls OnEnable, disabling OnDisable, when the scene object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Enabled, and the scene object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Whether Update and LateUpdate run while the component is active and enabled (the default). A component
    // with nothing to do for a while switches this off and costs nothing per frame until it switches it back.
    bool Updating() const { return updating_; }
    void SetUpdating(bool updating);

    // This component as a T (its own class, a base or an interface it implements), or null.
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }
    // Whether this component is a T; after the first question for its class, an array read.
    template <class T>
    bool Is() const {
        return Class().Is(ComponentClass::KeyOf<T>(), *this);
    }
    const ComponentClass& Class() const { return class_ ? *class_ : ComponentClass::OfComponent(*this); }

    // Starts a routine hosted by this component; its first step runs inside this call.
    // It stops when this component is destroyed or its scene object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lists the serialised fields, in declaration order, for data files and records.
    virtual void VisitFields(FieldVisitor& visitor);

    // Lifecycle callbacks; override what the component needs.
    virtual void Awake() {}                        // created: once, when first active in the hierarchy
    virtual void OnEnable() {}                     // enabled and active in the hierarchy
    virtual void Start() {}                        // before the first frame in which it updates
    virtual void Update() {}                       // every frame
    virtual void LateUpdate() {}                   // every frame, after tweens
    virtual void OnDisable() {}                    // disabled, deactivated or about to be destroyed
    virtual void OnDestroy() {}                    // destroyed (only if Awake ran)
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    void DestroyNow() override;

private:
    friend class SceneObject;
    friend class Engine;
    friend class UpdateList;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    void RunStart();
    // Joins or leaves the engine's Start, Update and LateUpdate lists to match its state.
    void SyncUpdateLists();

    SceneObject* owner_ = nullptr;
    const ComponentClass* class_ = nullptr;
    std::uint64_t order_ = 0;  // creation order within the engine
    bool enabled_ = true;
    bool updating_ = true;
    bool inStarts_ = false;
    bool inUpdates_ = false;
    bool inLateUpdates_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
};

template <class T>
T* Component::As() {
    if (!Is<T>()) return nullptr;
    // A cross-cast to an interface needs the full cast, but only once the answer is known to be yes.
    if constexpr (requires(Component* c) { static_cast<T*>(c); })
        return static_cast<T*>(this);
    else
        return dynamic_cast<T*>(this);
}

}  // namespace Norix
