// A thin adapter over the process's save/load system; the record's file, encoding and errors are its
// business.
#include "game/world/SaveLoadController.h"

#include "engine/core/PersistentData.h"
#include "framework/saveload/Json.h"
#include "framework/saveload/SLComponent.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/Resource.h"

namespace Tractor {

// Passes reads and writes of the progress record to the shared save/load component. Saving first
// turns live objects into plain values: the scalars are copied, then three lists are filled in the
// order of the arguments, and only the finished record is handed over.
bool SaveLoadController::TryGet(ProjectData& projectData) const {
    return General::SLComponent::Instance().TryLoad(projectData);
}

std::string SaveLoadController::FieldWarning(const Norix::FieldFaults::Fault& fault) const {
    return General::SaveLoad::Json::FieldWarning(
        Norix::PersistentData::FilePath(General::DataAttribute<ProjectData>().FileName), fault);
}

bool SaveLoadController::TrySave(
    std::span<const Norix::Ref<DestructedByStepsObject>> destructedByStepsObjects,
    const GameUpgradesModel& targetUpgradesModel, std::span<const DroppedResourceEntry> droppedResource,
    std::span<const Norix::Ref<Resource>> bodyContainedResources, int coinsNumber, int currentLevel,
    int fullDestructedTreesNumber) const {
    ProjectData record;
    record.currentLevelIndex = currentLevel;
    record.coinsNumber = coinsNumber;
    record.upgradesModel = targetUpgradesModel;
    record.fullDestructedTreesNumber = fullDestructedTreesNumber;

    record.destructedByStepsObjectSteps.reserve(destructedByStepsObjects.size());
    // Stages are saved by position, without any identifier, so a destroyed object still needs its
    // slot. With stages 2 and 1 around a destroyed object the list is 2, 0, 1; skipping it would
    // shift the 1 to the wrong object.
    for (const auto& object : destructedByStepsObjects)
        record.destructedByStepsObjectSteps.push_back(object ? object->currentStep : 0);

    record.droppedResources.reserve(droppedResource.size());
    // Only the stored form is written. The live trunk is not consulted, so an entry whose trunk is
    // gone is saved all the same.
    for (const auto& [trunk, data] : droppedResource)
        record.droppedResources.push_back(data);

    record.bodyContainedResources.reserve(bodyContainedResources.size());
    for (const auto& trunk : bodyContainedResources) {
        record.bodyContainedResources.push_back(trunk ? BodyContainedResourceData(trunk->Type(), trunk->cost)
                                                      : BodyContainedResourceData());
    }
    return General::SLComponent::Instance().TrySave(record);
}

}  // namespace Tractor
