// The tractor's vehicle bodies by level and the one shown now. Header only, like the other records the
// tractor's data carries.
#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "game/tractor/VehiclesData.h"

namespace Tractor {

struct VehiclesUpgradeData {
    // The body shown now; the vehicles upgrader updates it.
    Norix::Ref<Norix::MeshRenderer> activeRenderer;
    // Index = vehicle level; at least one entry.
    std::vector<VehiclesData> vehiclesDataList;

    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "activeRenderer", activeRenderer);
        Norix::Field(visitor, "vehiclesDataList", vehiclesDataList);
    }
};

}  // namespace Tractor
