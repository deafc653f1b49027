// Rebuilds the crusher's disks for a disk level: the main capsule gets its default disks plus one per level
// (up to its limit); levels beyond that limit add disks to both side capsules. The new disks have no teeth.
#pragma once

#include "game/tractor/CrusherCapsuleData.h"
#include "game/tractor/CrusherData.h"

namespace Tractor {

class CrusherUpgrader {
public:
    void UpgradeDisksNumber(CrusherData& crusherData, int crusherLevel);

    // Offset along the row of disk `diskIndex` of `totalDiskNumber`: 0 for one disk, -/+ maxSpaceBetweenDisks
    // for two, and an even spread from -rowWidth/2 to +rowWidth/2 for three or more.
    static float CalculateDiskPositionInRow(int totalDiskNumber, int diskIndex, float rowWidth,
                                            float maxSpaceBetweenDisks);

private:
    // Shows the capsule's housing and replaces its disks by requiredAdditionalNumber + totalNumber (the
    // latter clamped to 0..maxAdditionalDisks) new ones.
    void TryGenerateDisk(CrusherCapsuleData& data, int totalNumber, int requiredAdditionalNumber);
    void SpawnDisksOnCapsule(CrusherCapsuleData& data, int totalNumber, float maxSpaceBetweenDisks);
};

}  // namespace Tractor
