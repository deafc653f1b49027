// The tractor's link to its crusher: starts the miner and spins every disk of every capsule each frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/tractor/CrusherCapsuleData.h"
#include "game/tractor/Disk.h"
#include "game/tractor/Miner.h"
#include "game/tractor/ShakingConfig.h"

namespace Tractor {

class Tractor;
class TractorConfigurator;

class TractorMining {
public:
    // Initialises the miner with the tuning and the shake settings and starts its work loop (a missing miner
    // mines nothing). `tractor` owns this object.
    TractorMining(Tractor& tractor, Norix::Ref<Miner> miner,
                  std::shared_ptr<TractorConfigurator> configurator, Norix::Ref<ShakingConfig> shakingConfig);

    bool IsMiningNow() const;
    // Turns every disk about its local x axis by disksRotationSpeed^2 * 360 * frame time degrees: the main
    // capsule's, then the left's, then the right's. Allocates nothing.
    void RotateDiscs();

private:
    static void RotateDisksInCapsule(const CrusherCapsuleData& target, float rotationAngleX);
    static void RotateDisks(const std::vector<Norix::Ref<Disk>>& container, float rotationAngleX);

    Tractor& tractor;
    Norix::Ref<Miner> miner;
};

}  // namespace Tractor
