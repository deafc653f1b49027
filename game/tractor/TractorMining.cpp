// Starting the miner and the per-frame spin of the crusher's disks.
#include "game/tractor/TractorMining.h"

#include "engine/core/Time.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfigurator.h"

namespace Tractor {

// Construction hands the tuning and shake settings to the miner and starts it; afterwards each
// RotateDiscs call computes one angle and passes it down through the capsules to their disks. A
// missing miner, container or disk is skipped. The tractor's configurator must be set before
// RotateDiscs is called, as it is read unchecked.
TractorMining::TractorMining(Tractor& tractor, Norix::Ref<Miner> miner,
                             std::shared_ptr<TractorConfigurator> configurator,
                             Norix::Ref<ShakingConfig> shakingConfig)
    : tractor(tractor), miner(std::move(miner)) {
    // The parameter miner has already been moved from, so the member must be named through this.
    if (Miner* crusher = this->miner.Get()) {
        crusher->Init(std::move(configurator), std::move(shakingConfig));
        crusher->Run();
    }
}

bool TractorMining::IsMiningNow() const {
    const Miner* crusher = miner.Get();
    return crusher && crusher->IsMiningNow();
}

void TractorMining::RotateDiscs() {
    const float speed = tractor.configurator->Data().disksRotationSpeed;
    // Speed enters twice: with a frame of 0.02 s, speed 1 turns the disks 7.2 degrees and speed 2
    // turns them 28.8.
    const float angle = speed * 360.0f * Norix::Time::DeltaTime() * speed;
    const CrusherData& crusher = tractor.crusherData;
    RotateDisksInCapsule(crusher.main, angle);
    RotateDisksInCapsule(crusher.left, angle);
    RotateDisksInCapsule(crusher.right, angle);
}

void TractorMining::RotateDisksInCapsule(const CrusherCapsuleData& target, float rotationAngleX) {
    if (const DisksContainer* container = target.disksContainer.Get())
        RotateDisks(container->containedDisks, rotationAngleX);
}

void TractorMining::RotateDisks(const std::vector<Norix::Ref<Disk>>& container, float rotationAngleX) {
    const Norix::Quat turn = Norix::AngleAxis(rotationAngleX, Norix::Vec3(1.0f, 0.0f, 0.0f));
    for (const Norix::Ref<Disk>& entry : container) {
        if (Disk* disk = entry.Get()) {
            Norix::Transform& transform = disk->CacheTransform();
            // Multiplying on the right turns the disk about its own x axis; with turn on the left
            // it would spin about the parent's.
            transform.SetLocalRotation(transform.LocalRotation() * turn);
        }
    }
}

}  // namespace Tractor
