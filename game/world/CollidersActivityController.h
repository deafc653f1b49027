// Keeps the physics cheap: every few seconds switches on the main colliders of the destructible objects near
// the tractor and switches off the others, but only once the tractor has moved far enough since the last
// pass.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/world/CollidersRefreshPreferences.h"
#include "game/world/DestructedByStepsObject.h"

namespace Tractor {

class CollidersActivityController {
public:
    // The refresh routine runs on `refreshRoutinesContainer` (the level component); nothing is owned.
    CollidersActivityController(Norix::Component* refreshRoutinesContainer,
                                Norix::Transform* tractorTransform,
                                std::vector<Norix::Ref<DestructedByStepsObject>> destructedByStepsObjects,
                                CollidersRefreshPreferences prefs);
    // Stops the routine, which must not outlive the controller.
    ~CollidersActivityController();
    CollidersActivityController(const CollidersActivityController&) = delete;
    CollidersActivityController& operator=(const CollidersActivityController&) = delete;

    // Starts the routine: a pass every `updateDelay` seconds of scaled time.
    void StartRefreshDestructedByStepsObject();
    // Stops the routine; does nothing once the container is gone.
    void StopRefreshDestructedByStepsObject();

    // One pass: when the tractor has moved at least the refresh offset (squared) since the last pass, enables
    // each live, not disabled object's main collider when its squared distance to the tractor is below
    // `maxSqrDistanceForEnable`, and disables it otherwise.
    void RefreshPass();

private:
    Norix::Routine RefreshRoutine();

    Norix::Ref<Norix::Component> refreshRoutinesContainer;
    Norix::Ref<Norix::Transform> tractorTransform;
    std::vector<Norix::Ref<DestructedByStepsObject>> destructedByStepsObjects;
    CollidersRefreshPreferences prefs;
    Norix::RoutineHandle refreshDestructedByStepsObjectRoutine;
    Norix::Vec3 lastHandledTractorPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace Tractor
