// One stage of a destructible object: its visual, the hits it takes, the trunks it drops and the particle
// bursts it plays when finished.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace Tractor {

struct StageOfDestructionDescription {
    // Trunks dropped when the stage is finished.
    std::int32_t dropNumber = 0;
    // Coins each dropped trunk is worth.
    std::int32_t cost = 0;
    // Hits the stage takes before it is finished.
    std::int32_t hitsForDestructing = 1;
    // The object's child that shows this stage.
    Norix::Ref<Norix::SceneObject> renderer;
    // One particle burst per mesh when the stage is finished; in data files, primitive mesh names.
    std::vector<std::shared_ptr<const Norix::Mesh>> particlesMeshes;
    // Factor on the start size of those bursts.
    float sizeMultiplier = 1.0f;

    void VisitFields(Norix::FieldVisitor& v);
};

}  // namespace Tractor
