// Stage switching, destruction requests, mining time and the forced destruction of a destructible object.
#include "game/world/DestructedByStepsObject.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/registry/ArrayExtension.h"
#include "game/world/Ground.h"
#include "game/world/LevelObjectsSpawner.h"
#include "pool/ObjectPooler.h"

namespace Tractor {

// Tracks one object's destruction as an index into destroyingSteps and keeps the visuals matched
// to it. Init restores an index and SwitchStep moves to another; unless the stages are over, both
// go through ShowStage, which also points currentRendererTransform at the visible visual.
// Finishing a stage is left to listeners: InvokeDestructionRequest only hands them the object. An
// index equal to the number of stages means that none is left, and CurrentStage then returns null.
const StageOfDestructionDescription* DestructedByStepsObject::CurrentStage() const {
    if (currentStep < 0 || currentStep >= static_cast<std::int32_t>(destroyingSteps.size()))
        return nullptr;
    return &destroyingSteps[static_cast<std::size_t>(currentStep)];
}

void DestructedByStepsObject::Init(std::int32_t step, bool& stepsEnded) {
    // A saved stage below 0 can only come from a damaged file; such an object starts afresh.
    if (step < 0)
        step = 0;
    // With three stages the last index is 2, so a saved 2 is still shown and a saved 3 counts as
    // ended.
    stepsEnded = step > General::ArrayExtension::LastIndex(destroyingSteps);
    if (stepsEnded) {
        // No visual is touched here; the caller learns from stepsEnded that it has to hide the
        // object.
        currentStep = step;
    } else if (step != 0) {
        SwitchStep(step);
    } else {
        currentStep = 0;
        ShowStage(0);
    }
}

void DestructedByStepsObject::SwitchStep(std::int32_t target) {
    // Must run before currentStep changes, because the old index tells which visual to hide.
    SetStageVisible(currentStep, false);
    currentStep = target;
    ShowStage(target);
    acceptedHitsOnCurrentStep = 0;
}

void DestructedByStepsObject::ShowStage(std::int32_t index) {
    SetStageVisible(index, true);
    // Looks at currentStep, not at index, so callers set currentStep before they call ShowStage.
    const StageOfDestructionDescription* stage = CurrentStage();
    Norix::SceneObject* visual = stage ? stage->renderer.Get() : nullptr;
    currentRendererTransform = visual ? &visual->GetTransform() : nullptr;
}

void DestructedByStepsObject::SetStageVisible(std::int32_t index, bool visible) {
    if (index < 0 || index >= static_cast<std::int32_t>(destroyingSteps.size()))
        return;
    if (Norix::SceneObject* visual = destroyingSteps[static_cast<std::size_t>(index)].renderer.Get())
        visual->SetActive(visible);
}

void DestructedByStepsObject::InvokeDestructionRequest() {
    if (!DestructionRequiredCallback.HasListeners()) {
        Norix::Log::Warning(noDestroyListenersMessage, this);
        return;
    }
    DestructionRequiredCallback.Invoke(*this);
}

void DestructedByStepsObject::InvokeDestroyRequest() {
    DestroyCallback.Invoke(*this);
}

float DestructedByStepsObject::IncreaseDestroyingTime(float currentTimeSinceStartup) {
    const float previous = lastHeatTime;
    lastHeatTime = currentTimeSinceStartup;
    // A reset leaves -1 as the mark for "no hit yet", and -0.5 separates it from real times, which
    // are not negative. Hits at 10.0, 10.5 and 11.0 return 0, 0.5 and 1.0.
    if (previous > -0.5f)
        destroyingTime += currentTimeSinceStartup - previous;
    return destroyingTime;
}

void DestructedByStepsObject::ResetDestroyingTime() {
    destroyingTime = 0.0f;
    lastHeatTime = -1.0f;
}

void DestructedByStepsObject::ForceDestroy() {
    Norix::Engine& engine = GetSceneObject().GetEngine();
    if (auto* pooler = engine.FindFirstComponent<ObjectPool::ObjectPooler>()) {
        spawner = std::make_shared<LevelObjectsSpawner>(pooler);
        const StageOfDestructionDescription* first =
            destroyingSteps.empty() ? nullptr : &destroyingSteps.front();
        if (first && !first->particlesMeshes.empty()) {
            const Ground* ground = engine.FindFirstComponent<Ground>();
            // Uses the last mesh of the first stage, whatever stage the object has reached.
            // Without a Ground the burst gets no collision plane.
            spawner->PlayDestructingParticle(
                first->particlesMeshes.back(), CacheTransform().Position() + Norix::Vec3(0.0f, 2.0f, 0.0f),
                ground ? &ground->GetTransform() : nullptr, first->sizeMultiplier);
        } else {
            Norix::Log::Warning("particlesMeshes is empty.", this);
        }
    } else {
        Norix::Log::Warning("No " + Norix::TypeName<ObjectPool::ObjectPooler>() +
                                " in the scene; the object is destroyed without particles.",
                            this);
    }
    // Reached on every path: a missing pooler or mesh costs only the particles.
    Norix::Destroy(&GetSceneObject());
}

void DestructedByStepsObject::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "drop", drop);
    Norix::Field(visitor, "destroyingSteps", destroyingSteps);
    Norix::Field(visitor, "mainCollider", mainCollider);
    Norix::Field(visitor, "residual", residual);
    Norix::Field(visitor, "currentRendererTransform", currentRendererTransform);
    Norix::Field(visitor, "currentStep", currentStep);
}

}  // namespace Tractor
