// Behaviour attached to a scene object, with the engine's lifecycle callbacks (order in engine/core/README.md).
#pragma once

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

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
};

}  // namespace Norix
