// The crusher's trigger volume: keeps the destructible objects it touches, hits them all at the tractor's hit
// rate from an async work loop, shakes them while it hits, heats the crusher's colour after long mining, and
// tells the tractor whether it mines or touches a stopping wall.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "game/tractor/ShakingConfig.h"
#include "game/world/DestructedByStepsObject.h"

namespace Tractor {

class TractorConfigurator;

class Miner final : public Norix::Component {
public:
    // The volume touches a stopping wall (set on trigger stay, cleared on exit).
    bool isTouchStoppingWall = false;
    // The crusher's material whose colour shows heat (shared asset; not owned).
    Norix::Ref<Norix::Material> material;
    Norix::Color targetHeatColor{1.0f, 0.35f, 0.1f, 1.0f};
    Norix::Color defaultColor{0.55f, 0.55f, 0.6f, 1.0f};

    Miner();

    // Stores the tuning and the shake settings, accepts trigger enter and exit from now on and cools the
    // material to defaultColor. The configurator is shared with the tractor.
    void Init(std::shared_ptr<TractorConfigurator> configurator, Norix::Ref<ShakingConfig> shakingConfig);
    // Starts the work loop: its first pass runs inside this call, later ones after 1000 / hitsPerSecond ms of
    // real time (rounded to a whole millisecond, at least 1). While hitsPerSecond is not positive nothing is
    // hit and the loop looks again every frame.
    void Run();
    // Ends the work loop at its next check; nothing starts it again.
    void Stop() { isStopped = true; }

    // The volume touches at least one destructible object.
    bool IsMiningNow() const { return !collidedObjects.empty(); }
    // Touched objects in order of arrival (an object with two colliders in the volume is listed twice).
    const std::vector<Norix::Ref<DestructedByStepsObject>>& CollidedObjects() const {
        return collidedObjects;
    }
    // Touched objects mined for longer than timeBeforeHeat.
    const std::vector<Norix::Ref<DestructedByStepsObject>>& HardMinedObjects() const {
        return hardMinedObjects;
    }

    // Hits one object: starts the shaking, counts the hit and its mining time, heats when it is mined hard,
    // and asks for destruction once the stage has taken its hits (on the last stage after the destroy
    // request, and after taking the object off the touched list).
    void HitObject(DestructedByStepsObject& target, const Norix::Ref<ShakingConfig>& shakingConfig);

    // Moves `a` towards `b` by the share frame time / duration of the distance (all of it for a duration of
    // 0 or less). False, with `target` = b, once the two are equal within 1e-10 (summed squared difference).
    static bool LerpColors(const Norix::Color& a, const Norix::Color& b, float duration,
                           Norix::Color& target);
    // Milliseconds between passes for a positive `hitsPerSecond`: 1000 / rate rounded half to even, kept
    // between 1 and INT_MAX so the loop always waits.
    static int HitDelayMilliseconds(float hitsPerSecond);

    void OnTriggerEnter(Norix::Collider& other) override;
    void OnTriggerStay(Norix::Collider& other) override;
    void OnTriggerExit(Norix::Collider& other) override;
    void OnDisable() override;

    // Fields in order: "material", "targetHeatColor", "defaultColor".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    static Norix::Task<> WorkLoop(Norix::Ref<Miner> self);
    // One pass over the touched objects: hidden and destroyed ones are dropped, the others hit when
    // `hitting` is set.
    void Pass(bool hitting);
    float HitsPerSecond() const;
    float HeatDuration() const;
    void ShakeObject(DestructedByStepsObject& target, const ShakingConfig& config);
    Norix::Routine Shaking(Norix::Ref<ShakingConfig> config);
    void TryHeat();
    Norix::Routine Heat();
    void SetColor(const Norix::Color& color);
    Norix::Color CurrentColor() const;
    // Entries name the same object when they share its life handle, which also holds for destroyed ones.
    static bool RemoveFirst(std::vector<Norix::Ref<DestructedByStepsObject>>& list,
                            const Norix::Ref<DestructedByStepsObject>& entry);
    static bool Contains(const std::vector<Norix::Ref<DestructedByStepsObject>>& list,
                         const Norix::Ref<DestructedByStepsObject>& entry);
    // Drops the entries of destroyed objects from the hard-mined list, so a crusher never stays hot for them.
    void ForgetDestroyedHardMined();
    // Starts `routine`; an empty handle when it ended within its first step.
    Norix::RoutineHandle StartKept(Norix::Routine routine);

    bool isStopped = false;
    bool isInitialized = false;
    Norix::Ref<ShakingConfig> shakingConfig;
    std::shared_ptr<TractorConfigurator> configurator;
    std::vector<Norix::Ref<DestructedByStepsObject>> collidedObjects;
    Norix::RoutineHandle shakingRoutine;
    Norix::RoutineHandle heatRoutine;
    std::vector<Norix::Ref<DestructedByStepsObject>> hardMinedObjects;
    // The touched list as a pass began; reused so a pass allocates nothing.
    std::vector<Norix::Ref<DestructedByStepsObject>> passEntries;
};

}  // namespace Tractor
