// The tractor's base tuning, a configuration asset: what the configurator starts from before upgrades.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Asset.h"
#include "game/tractor/ShakingConfig.h"

namespace Tractor {

class TractorConfig final : public Norix::Asset {
public:
    // World units per second at full joystick deflection.
    float baseSpeed = 5.0f;
    // Turning factor: each frame the tractor turns baseRotationSpeed * frame time * 45 of the remaining
    // angle.
    float baseRotationSpeed = 0.3f;
    // Hits per second of the miner.
    float baseHitPerSecond = 2.0f;
    // Disk spin factor (turns per second grow with its square). "Discs", unlike the disks elsewhere, is the
    // tuning file's key; keep the spelling.
    float baseDiscsRotationSpeed = 1.0f;
    // Trunks the body holds.
    std::int32_t baseBodyCapacity = 10;
    // Seconds of mining one object after which the crusher heats.
    float timeBeforeHeat = 2.0f;
    // Seconds: pace of the crusher's colour change when heating and cooling.
    float heatDuration = 0.5f;
    // How mined objects shake; not owned (assets live as long as the engine).
    Norix::Ref<ShakingConfig> shakingConfig;

    // Fields in the order above.
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor
