// Teeth counts, their placement round each disk's rim and their height.
#include "game/upgrades/ToothUpgrader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/tractor/Disk.h"
#include "game/tractor/Tooth.h"

namespace Tractor {

// Replaces the teeth on a container's disks and sets their height. UpgradeNumber checks the level
// before it removes anything, so a refused level leaves the present teeth standing; otherwise it
// destroys them all and spawns the new count on each live disk. UpgradeSize works on teeth that
// already exist and takes its x and z scale from one of them, so it has to follow UpgradeNumber
// when both change.
void ToothUpgrader::UpgradeNumber(const ToothUpgradePreferences& preferences, int targetLevel,
                                  DisksContainer& disksContainer) {
    if (targetLevel < 0) {
        Norix::Log::Warning("targetLevel less than zero.");
        return;
    }
    if (targetLevel > preferences.maxAdditionalToothNumber)
        return;
    RemoveToothOnDisks(disksContainer);
    // The default count comes on top of the level: level 2 with 6 default teeth gives 8 per disk.
    SpawnToothOnDisks(disksContainer, preferences, targetLevel + preferences.defaultToothNumber);
}

void ToothUpgrader::RemoveToothOnDisks(DisksContainer& disksContainer) {
    for (const Norix::Ref<Disk>& entry : disksContainer.containedDisks) {
        Disk* disk = entry.Get();
        if (!disk)
            continue;
        for (const Norix::Ref<Tooth>& tooth : disk->containedTooth) {
            if (Tooth* live = tooth.Get())
                Norix::Destroy(&live->GetSceneObject());
        }
        // Drops the entries of the destroyed teeth, so that the disk's list holds only the teeth
        // spawned next.
        disk->Clear();
    }
}

void ToothUpgrader::SpawnToothOnDisks(DisksContainer& disksContainer,
                                      const ToothUpgradePreferences& preferences, int toothNumber) {
    const Norix::Template* toothTemplate = preferences.toothTemplate.Get();
    // A count of 0 ends here without a log entry, since no template is needed for it.
    if (toothNumber <= 0 || General::NorixObjectExtension::LogIfNull(toothTemplate))
        return;
    for (const Norix::Ref<Disk>& entry : disksContainer.containedDisks) {
        Disk* disk = entry.Get();
        if (!disk)
            continue;
        for (int i = 0; i < toothNumber; ++i) {
            // Dividing by the count rather than the count minus one keeps the last tooth off the
            // first: 4 teeth stand at 0, 90, 180 and 270 degrees. The casts matter, as integer
            // division would give 0 for every tooth.
            const float degrees = static_cast<float>(i) / static_cast<float>(toothNumber) * 360.0f;
            const Norix::Quat turn = Norix::AngleAxis(degrees, Norix::Vec3(1.0f, 0.0f, 0.0f));
            const Norix::Quat diskRotation = disk->Rotation();
            // The offset is found in the disk's own frame, then turned by the disk's rotation and
            // moved to its centre, so a tilted disk still gets its teeth on the rim.
            const Norix::Vec3 position =
                disk->Position() +
                diskRotation * CalculateToothPositionOnDisk(turn, preferences.offsetFromCenter);
            // The turn is applied before the disk's rotation, so each tooth's local y axis points
            // outward from the disk's centre.
            Norix::SceneObject* made =
                Norix::Instantiate(*toothTemplate, &disk->CacheTransform(), position, diskRotation * turn);
            if (!made)
                return;
            Tooth* tooth = made->GetComponent<Tooth>();
            if (!tooth) {
                Norix::Log::Error("Template \"" + toothTemplate->Path() + "\" has no Tractor.Tooth.");
                // A tooth object without the component is in no disk's list, so it is destroyed
                // here, and the whole spawn stops because the template would fail the same way
                // again.
                Norix::Destroy(made);
                return;
            }
            disk->Add(tooth);
        }
    }
}

Norix::Vec3 ToothUpgrader::CalculateToothPositionOnDisk(const Norix::Quat& rotation, float offsetFromCenter) {
    // At 0 degrees the tooth stands at +offsetFromCenter on y, at 180 degrees at
    // -offsetFromCenter.
    return rotation * Norix::Vec3(0.0f, offsetFromCenter, 0.0f);
}

void ToothUpgrader::UpgradeSize(const ToothUpgradePreferences& preferences, float ySizeMultiplier,
                                DisksContainer& disksContainer) {
    if (disksContainer.containedDisks.empty())
        return;
    const Disk* first = disksContainer.containedDisks.front().Get();
    // The first disk's first tooth is the sample for the scale; without it no tooth on any disk is
    // changed.
    if (!first || first->containedTooth.empty() || !first->containedTooth.front())
        return;
    const Norix::Vec3 scale = first->containedTooth.front()->CacheTransform().LocalScale();
    // The height starts from defaultYScale and not from the present height, so repeated calls do
    // not build up: 0.5 with a factor of 1.2 gives 0.6 each time.
    const Norix::Vec3 sized(scale.x, preferences.defaultYScale * ySizeMultiplier, scale.z);
    for (const Norix::Ref<Disk>& entry : disksContainer.containedDisks) {
        if (Disk* disk = entry.Get()) {
            for (const Norix::Ref<Tooth>& tooth : disk->containedTooth) {
                if (Tooth* live = tooth.Get())
                    live->CacheTransform().SetLocalScale(sized);
            }
        }
    }
}

}  // namespace Tractor
