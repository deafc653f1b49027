// One capsule of the crusher as the level data sets it: its container, the disk template and how the disks of
// its row are counted and placed.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Template.h"
#include "game/tractor/DisksContainer.h"

namespace Tractor {

struct CrusherCapsuleData {
    Norix::Ref<DisksContainer> disksContainer;
    // Length of the row over which three or more disks are spread.
    float width = 1.0f;
    // Template of one disk (its root carries a Disk).
    Norix::Ref<Norix::Template> diskTemplate;
    // Disks at disk level 0; used for the main capsule only.
    std::int32_t defaultDisks = 0;
    // Most disks the upgrades add; for the main capsule also the disk level beyond which the sides get disks.
    std::int32_t maxAdditionalDisks = 0;
    // Centre of the row relative to the container.
    Norix::Vec3 disksOffset{0.0f};
    // Orientation of the disks relative to the container.
    Norix::Quat disksRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Offset of each disk from the centre when the row has exactly two disks.
    float maxSpaceBetweenDisks = 0.25f;

    void VisitFields(Norix::FieldVisitor& visitor);
};

}  // namespace Tractor
