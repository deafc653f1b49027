// Rebuilds the teeth on every disk of a capsule for a teeth level, and scales their height for a size factor.
#pragma once

#include "engine/core/MathTypes.h"
#include "game/tractor/DisksContainer.h"
#include "game/tractor/ToothUpgradePreferences.h"

namespace Tractor {

class ToothUpgrader {
public:
    // Below 0: the warning "targetLevel less than zero."; above maxAdditionalToothNumber: nothing changes.
    // Otherwise every disk gets targetLevel + defaultToothNumber new teeth evenly round its rim (in its local
    // y-z plane, the first along its local y), each with the template's scale.
    void UpgradeNumber(const ToothUpgradePreferences& preferences, int targetLevel,
                       DisksContainer& disksContainer);
    // Every tooth keeps the x and z scale of the first tooth and gets the height defaultYScale *
    // ySizeMultiplier.
    void UpgradeSize(const ToothUpgradePreferences& preferences, float ySizeMultiplier,
                     DisksContainer& disksContainer);
    // Destroys every tooth of every disk and empties the disks' lists.
    void RemoveToothOnDisks(DisksContainer& disksContainer);

    // Where a tooth turned by `rotation` about the disk's x axis stands, in the disk's rotated frame.
    static Norix::Vec3 CalculateToothPositionOnDisk(const Norix::Quat& rotation, float offsetFromCenter);

private:
    void SpawnToothOnDisks(DisksContainer& disksContainer, const ToothUpgradePreferences& preferences,
                           int toothNumber);
};

}  // namespace Tractor
