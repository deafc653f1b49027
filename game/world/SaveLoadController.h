// The game's access to the saved progress: reads the record, and writes a new one built from a level's live
// objects. Holds no state; every user makes its own.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "engine/core/FieldFaults.h"
#include "engine/core/Object.h"
#include "game/state/DroppedResourceData.h"
#include "game/state/GameUpgradesModel.h"
#include "game/state/ProjectData.h"

namespace Tractor {

class DestructedByStepsObject;
class Resource;

class SaveLoadController {
public:
    // A trunk lying in the world and its saved form, as the world keeps them (in enumeration order).
    using DroppedResourceEntry = std::pair<Norix::Ref<Resource>, DroppedResourceData>;

    // Reads the progress record into `projectData`. True when a record was read; its damaged fields have then
    // been corrected (ProjectData::Validate, reported in the log once per damaged file: its level number is
    // at least 1, its upgrade factors can drive the tractor). False when there is no file or it cannot be
    // read (reported in the log); `projectData` then holds the default record. Never throws.
    bool TryGet(ProjectData& projectData) const;

    // Builds a new record from the arguments and saves it, replacing the previous file; the save/load
    // system's result. Stages are those of the objects in list order; dropped trunks are the entries' saved
    // forms in order; the body's trunks give their kind and cost. An object or trunk that no longer exists is
    // saved at its default (stage 0; kind 0 and cost 0), so the lists keep their lengths. Never throws.
    // The warning of a field of the progress record that the game corrects ("Save file <path>, field ...").
    std::string FieldWarning(const Norix::FieldFaults::Fault& fault) const;

    bool TrySave(std::span<const Norix::Ref<DestructedByStepsObject>> destructedByStepsObjects,
                 const GameUpgradesModel& targetUpgradesModel,
                 std::span<const DroppedResourceEntry> droppedResource,
                 std::span<const Norix::Ref<Resource>> bodyContainedResources, int coinsNumber,
                 int currentLevel, int fullDestructedTreesNumber) const;
};

}  // namespace Tractor
