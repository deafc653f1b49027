// Disk counts per capsule and the placement of each disk along its capsule's row.
#include "game/upgrades/CrusherUpgrader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/tractor/Disk.h"
#include "game/tractor/DisksContainer.h"

namespace Tractor {

// Turns a disk level into disks on up to three capsules. The main capsule is filled first, and
// only the levels beyond its limit reach the right and left ones, which both get the same number.
// For each capsule TryGenerateDisk destroys the old disks and empties the container, then
// SpawnDisksOnCapsule creates the new row, with CalculateDiskPositionInRow giving each disk its
// place.
void CrusherUpgrader::UpgradeDisksNumber(CrusherData& crusherData, int crusherLevel) {
    TryGenerateDisk(crusherData.main, crusherLevel, crusherData.main.defaultDisks);
    // With a main limit of 4, level 6 leaves 2 for each side capsule, while level 4 leaves 0 and
    // the sides are not touched.
    const int rest = crusherLevel - crusherData.main.maxAdditionalDisks;
    if (rest < 1)
        return;
    TryGenerateDisk(crusherData.right, rest, 0);
    TryGenerateDisk(crusherData.left, rest, 0);
}

void CrusherUpgrader::TryGenerateDisk(CrusherCapsuleData& data, int totalNumber,
                                      int requiredAdditionalNumber) {
    // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined
    // when its bounds are reversed.
    const int added = std::clamp(totalNumber, 0, std::max(0, data.maxAdditionalDisks));
    DisksContainer* container = data.disksContainer.Get();
    if (General::NorixObjectExtension::LogIfNull(container))
        return;
    container->Show();
    for (const Norix::Ref<Disk>& disk : container->containedDisks) {
        if (Disk* live = disk.Get())
            Norix::Destroy(&live->GetSceneObject());
    }
    // The list has to be emptied before spawning, or the destroyed disks' entries would stay in
    // front of the new ones.
    container->Clear();
    SpawnDisksOnCapsule(data, requiredAdditionalNumber + added, data.maxSpaceBetweenDisks);
}

void CrusherUpgrader::SpawnDisksOnCapsule(CrusherCapsuleData& data, int totalNumber,
                                          float maxSpaceBetweenDisks) {
    DisksContainer& container = *data.disksContainer;
    const Norix::Template* diskTemplate = data.diskTemplate.Get();
    // A row of zero disks needs no template, so a missing one is only logged when there is
    // something to create.
    if (totalNumber > 0 && General::NorixObjectExtension::LogIfNull(diskTemplate))
        return;
    for (int i = 0; i < totalNumber; ++i) {
        const float x = CalculateDiskPositionInRow(totalNumber, i, data.width, maxSpaceBetweenDisks);
        // The row offset is turned by disksRotation first, then by the container's rotation, and
        // moved to the container's position last, which gives a world position.
        const Norix::Vec3 local = data.disksRotation * (data.disksOffset + Norix::Vec3(x, 0.0f, 0.0f));
        const Norix::Vec3 position = container.Rotation() * local + container.Position();
        Norix::SceneObject* made =
            Norix::Instantiate(*diskTemplate, &container.CacheTransform(), position, data.disksRotation);
        if (!made)
            return;
        made->GetTransform().SetLocalRotation(data.disksRotation);
        Disk* disk = made->GetComponent<Disk>();
        if (!disk) {
            Norix::Log::Error("Template \"" + diskTemplate->Path() + "\" has no Tractor.Disk.");
            // The object is not in the container yet, so it has to be destroyed here; disks
            // already added in earlier rounds stay.
            Norix::Destroy(made);
            return;
        }
        container.Add(disk);
    }
}

float CrusherUpgrader::CalculateDiskPositionInRow(int totalDiskNumber, int diskIndex, float rowWidth,
                                                  float maxSpaceBetweenDisks) {
    if (totalDiskNumber <= 1)
        return 0.0f;
    if (totalDiskNumber == 2)
        return diskIndex == 0 ? -maxSpaceBetweenDisks : maxSpaceBetweenDisks;
    // The row is centred on 0: a width of 2 with 5 disks gives steps of 0.5 from -1 to 1. Totals
    // below 2 have returned already, so the divisor is not 0.
    return rowWidth / static_cast<float>(totalDiskNumber - 1) * static_cast<float>(diskIndex) +
           rowWidth * -0.5f;
}

}  // namespace Tractor
