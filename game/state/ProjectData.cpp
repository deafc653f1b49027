// Field order here is the key order of the saved JSON.
#include "game/state/ProjectData.h"

#include <string>

#include "engine/core/Log.h"

namespace Tractor {

void ProjectData::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "currentLevelIndex", currentLevelIndex);
    Norix::Field(visitor, "coinsNumber", coinsNumber);
    Norix::Field(visitor, "destructedByStepsObjectSteps", destructedByStepsObjectSteps);
    Norix::Field(visitor, "droppedResources", droppedResources);
    Norix::Field(visitor, "upgradesModel", upgradesModel);
    Norix::Field(visitor, "bodyContainedResources", bodyContainedResources);
    Norix::Field(visitor, "fullDestructedTreesNumber", fullDestructedTreesNumber);
}

bool ProjectData::Validate() {
    bool valid = true;
    if (currentLevelIndex < 1) {
        Norix::Log::Warning("Saved level number " + std::to_string(currentLevelIndex) +
                            " is below 1; level 1 is started instead.");
        currentLevelIndex = 1;
        valid = false;
    }
    for (std::size_t i = 0; i < destructedByStepsObjectSteps.size(); ++i) {
        if (destructedByStepsObjectSteps[i] >= 0)
            continue;
        Norix::Log::Warning("Saved stage " + std::to_string(destructedByStepsObjectSteps[i]) +
                            " of destructible object " + std::to_string(i) +
                            " is negative; the object starts from its first stage.");
        destructedByStepsObjectSteps[i] = 0;
        valid = false;
    }
    return valid;
}

}  // namespace Tractor
