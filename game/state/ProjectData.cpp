// Field order here is the key order of the saved JSON.
#include "game/state/ProjectData.h"

#include <cmath>
#include <string>

namespace Tractor {

// Lists the progress record's fields for a visitor and repairs a record whose values are out of
// bounds. Validate walks the fields in the same order and hands each value to a small helper,
// which returns at once if the value is acceptable and otherwise records a fault and overwrites it
// in place. The upgrades are passed on to their own Validate with a path prefix. Nothing stops at
// the first fault, so one call corrects the whole record and reports each replacement.
void ProjectData::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "currentLevelIndex", currentLevelIndex);
    Norix::Field(visitor, "coinsNumber", coinsNumber);
    Norix::Field(visitor, "destructedByStepsObjectSteps", destructedByStepsObjectSteps);
    Norix::Field(visitor, "droppedResources", droppedResources);
    Norix::Field(visitor, "upgradesModel", upgradesModel);
    Norix::Field(visitor, "bodyContainedResources", bodyContainedResources);
    Norix::Field(visitor, "fullDestructedTreesNumber", fullDestructedTreesNumber);
}

namespace {

// Builds the path that names a list entry in a fault: ("droppedResources", 3, "cost") gives
// "droppedResources[3].cost", and without a field the path ends at the bracket.
std::string Indexed(const char* list, std::size_t index, const char* field = nullptr) {
    std::string path = std::string(list) + "[" + std::to_string(index) + "]";
    if (field)
        path += std::string(".") + field;
    return path;
}

void AtLeast(Norix::FieldFaults& faults, const std::string& path, std::int32_t& value, std::int32_t least) {
    if (value >= least)
        return;
    faults.Add(path, std::to_string(value) + " is below " + std::to_string(least), std::to_string(least));
    value = least;
}

// A template because the lists hold different element types. Validate calls it before looping over
// a list, so entries about to be cut are neither checked nor reported.
template <class T>
void AtMost(Norix::FieldFaults& faults, const char* path, std::vector<T>& list, std::size_t most) {
    if (list.size() <= most)
        return;
    faults.Add(path, std::to_string(list.size()) + " entries, more than any game holds",
               "its first " + std::to_string(most));
    list.resize(most);
}

// The value is compared as an integer because an enum read from data can hold a number no
// enumerator has. The test relies on the kinds being contiguous from Trunk1 to CactusTrunkPurple;
// a kind added past either end needs the bounds moved.
void KnownKind(Norix::FieldFaults& faults, const std::string& path, ResourceType& type) {
    const auto kind = static_cast<std::int32_t>(type);
    if (kind >= static_cast<std::int32_t>(ResourceType::Trunk1) &&
        kind <= static_cast<std::int32_t>(ResourceType::CactusTrunkPurple))
        return;
    faults.Add(path, std::to_string(kind) + " is no kind of trunk", "0");
    type = ResourceType::Trunk1;
}

// NaN fails the comparison and so falls through to the correction, as infinity does. Axes are
// corrected one at a time: (NaN, 2, 5) becomes (0, 2, 5).
void OnTheMap(Norix::FieldFaults& faults, const std::string& path, float& coordinate) {
    if (std::fabs(coordinate) <= ProjectData::kMaxCoordinate)
        return;
    faults.Add(path, std::isnan(coordinate) ? "not a number" : "beyond the world", "0");
    coordinate = 0.0f;
}

}  // namespace

void ProjectData::Validate(Norix::FieldFaults& faults) {
    // A default-constructed record is corrected here as well, since its level index starts at 0.
    AtLeast(faults, "currentLevelIndex", currentLevelIndex, 1);
    AtLeast(faults, "coinsNumber", coinsNumber, 0);

    AtMost(faults, "destructedByStepsObjectSteps", destructedByStepsObjectSteps, kMaxObjects);
    for (std::size_t i = 0; i < destructedByStepsObjectSteps.size(); ++i) {
        // Taken by reference so that corrections land in the list itself.
        std::int32_t& step = destructedByStepsObjectSteps[i];
        AtLeast(faults, Indexed("destructedByStepsObjectSteps", i), step, 0);
        if (step > kMaxStage) {
            faults.Add(Indexed("destructedByStepsObjectSteps", i),
                       std::to_string(step) + " is above any stage", std::to_string(kMaxStage));
            step = kMaxStage;
        }
    }

    AtMost(faults, "droppedResources", droppedResources, kMaxDroppedResources);
    for (std::size_t i = 0; i < droppedResources.size(); ++i) {
        DroppedResourceData& trunk = droppedResources[i];
        KnownKind(faults, Indexed("droppedResources", i, "type"), trunk.type);
        OnTheMap(faults, Indexed("droppedResources", i, "position.x"), trunk.position.x);
        OnTheMap(faults, Indexed("droppedResources", i, "position.y"), trunk.position.y);
        OnTheMap(faults, Indexed("droppedResources", i, "position.z"), trunk.position.z);
        AtLeast(faults, Indexed("droppedResources", i, "cost"), trunk.cost, 0);
    }

    // The prefix gives nested faults a full path, such as "upgradesModel.levels.vehiclesLevel".
    upgradesModel.Validate(faults, "upgradesModel");

    AtMost(faults, "bodyContainedResources", bodyContainedResources, kMaxBodyResources);
    for (std::size_t i = 0; i < bodyContainedResources.size(); ++i) {
        BodyContainedResourceData& trunk = bodyContainedResources[i];
        KnownKind(faults, Indexed("bodyContainedResources", i, "type"), trunk.type);
        AtLeast(faults, Indexed("bodyContainedResources", i, "cost"), trunk.cost, 0);
    }

    AtLeast(faults, "fullDestructedTreesNumber", fullDestructedTreesNumber, 0);
}

}  // namespace Tractor
