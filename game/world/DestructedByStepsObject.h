// A tree or cactus that is destroyed in stages. It holds its stage state and raises requests; the miner
// counts the hits and the level's DestructedByStepsObjectsHandler answers the requests. The event hub reports
// it once fully destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/ResourceType.h"
#include "game/world/ShakingData.h"
#include "game/world/StageOfDestructionDescription.h"

namespace Tractor {

class LevelObjectsSpawner;

class DestructedByStepsObject : public Norix::Component {
public:
    static constexpr const char* noDestroyListenersMessage = "Destroy request has no listeners.";

    // Raised with the object when a finished stage asks to be destroyed; the level's handler listens.
    Norix::Event<DestructedByStepsObject&> DestructionRequiredCallback;
    // Raised with the object just before the destruction request of its last stage.
    Norix::Event<DestructedByStepsObject&> DestroyCallback;

    // Set only by ForceDestroy, which makes its own spawner on the scene's pooler.
    std::shared_ptr<LevelObjectsSpawner> spawner;
    // The kind of trunk every stage drops.
    ResourceType drop = ResourceType::Trunk1;
    // The stages in order; at least one.
    std::vector<StageOfDestructionDescription> destroyingSteps;
    // The collider the miner's trigger meets; destroyed when the object is hidden.
    Norix::Ref<Norix::Collider> mainCollider;
    // What stays visible after the last stage (the stump).
    Norix::Ref<Norix::MeshRenderer> residual;
    // The current stage's visual, which the miner's shake rotates.
    Norix::Ref<Norix::Transform> currentRendererTransform;
    // Index of the current stage; the number of stages once fully destroyed.
    std::int32_t currentStep = 0;
    ShakingData shaking;
    // Hits counted on the current stage (the miner adds them); 0 after every stage switch.
    std::uint32_t acceptedHitsOnCurrentStep = 0;

    // The object's own transform, looked up on first use and held.
    Norix::Transform& CacheTransform() {
        if (!cacheTransform)
            cacheTransform = &GetTransform();
        return *cacheTransform;
    }
    // Set once the object is hidden after its last stage; the miner and the collider activity skip it.
    bool Disabled() const { return disabled; }
    void SetDisabled(bool value) { disabled = value; }

    // The stage at `currentStep`, or null once past the last stage (or for an object without stages).
    const StageOfDestructionDescription* CurrentStage() const;
    bool IsLastStage() const { return currentStep >= static_cast<std::int32_t>(destroyingSteps.size()) - 1; }

    // Puts the object into a saved stage; `stepsEnded` tells whether that stage lies past the last one (the
    // object is then fully destroyed and only `currentStep` changes).
    void Init(std::int32_t step, bool& stepsEnded);
    // Shows stage `target` instead of the current one and clears the hit count.
    void SwitchStep(std::int32_t target);

    // Raises DestructionRequiredCallback; with no listener, warns "Destroy request has no listeners.".
    void InvokeDestructionRequest();
    // Raises DestroyCallback; nothing happens without listeners.
    void InvokeDestroyRequest();

    // Adds the real time since the previous hit (seconds since start-up) and returns the total; the first hit
    // after a reset adds nothing.
    float IncreaseDestroyingTime(float currentTimeSinceStartup);
    float GetDestroyingTime() const { return destroyingTime; }
    void ResetDestroyingTime();

    // Destroys the object at once with one particle burst and no drop or event (for level data and tools).
    void ForceDestroy();

    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    // Shows the visual of stage `index` and makes it the shaken one.
    void ShowStage(std::int32_t index);
    void SetStageVisible(std::int32_t index, bool visible);

    float destroyingTime = 0.0f;
    float lastHeatTime = -1.0f;
    Norix::Transform* cacheTransform = nullptr;
    bool disabled = false;
};

}  // namespace Tractor
