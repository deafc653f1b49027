// Lifecycle bookkeeping of one component; the Engine decides when Start, Update and LateUpdate run.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Guarded.h"
#include "engine/core/SceneObject.h"

namespace Norix {

// Turns changes of a component's state into lifecycle callbacks and membership of the engine's
// lists. RunEnable, RunDisable and RunStart set their flag first, then let SyncUpdateLists work
// out the lists from the flags, and call the callback last, so a callback that changes the state
// again finds flags and lists in agreement.
Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::VisitFields(FieldVisitor& /*visitor*/) {}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroying_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        RunAwake();
        // Awake may have disabled or destroyed this component, so both are checked again before
        // OnEnable.
        if (enabled_ && !destroying_) RunEnable();
    } else {
        RunDisable();
    }
}

void Component::SetUpdating(bool updating) {
    if (updating_ == updating) return;
    updating_ = updating;
    // Without an owner there is no engine to reach; the flag is kept and read at the next sync.
    if (owner_) SyncUpdateLists();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroying_) return {};
    return owner_->GetEngine().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { owner_->GetEngine().Routines().Stop(handle); }

void Component::StopAllRoutines() { owner_->GetEngine().Routines().StopAll(this); }

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    detail::Guarded(this, [this] { Awake(); });
}

void Component::RunEnable() {
    if (enableCalled_ || destroying_) return;
    enableCalled_ = true;
    SyncUpdateLists();
    detail::Guarded(this, [this] { OnEnable(); });
}

void Component::RunDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    SyncUpdateLists();
    detail::Guarded(this, [this] { OnDisable(); });
}

void Component::RunStart() {
    started_ = true;
    SyncUpdateLists();
    Start();
}

void Component::SyncUpdateLists() {
    const bool enabled = enableCalled_ && !destroying_;
    const bool live = enabled && started_ && updating_;
    Engine& engine = owner_->GetEngine();
    // Start waits only for enabling, not for updating_. A newly enabled component is in starts_
    // alone; once started_ is set it leaves for the update lists, if its class has that work.
    engine.starts_.SetListed(*this, inStarts_, enabled && !started_);
    engine.updates_.SetListed(*this, inUpdates_, live && Class().HasUpdate());
    engine.lateUpdates_.SetListed(*this, inLateUpdates_, live && Class().HasLateUpdate());
}

void Component::RunDestroy() {
    if (destroying_) return;
    // Set first, so that the callbacks below can neither start a routine nor enable the component
    // again, and a nested destroy returns at once.
    destroying_ = true;
    StopAllRoutines();
    RunDisable();
    if (awoken_) detail::Guarded(this, [this] { OnDestroy(); });
    MarkDestroyed();
}

void Component::DestroyNow() {
    if (this == &owner_->GetTransform()) {
        Log::Error("A transform cannot be destroyed on its own; destroy its scene object instead.", this);
        return;
    }
    if (destroying_) return;
    RunDestroy();
    // The memory stays until the engine's release pass, as the component may be running its own
    // code now.
    owner_->GetEngine().QueueComponentRelease(*owner_);
}

}  // namespace Norix
