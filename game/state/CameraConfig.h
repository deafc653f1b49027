// The three views of the level's camera: driving, the repair screen and the level's end.
#pragma once

#include "engine/scene/Asset.h"
#include "game/state/CameraPreferences.h"

namespace Tractor {

class CameraConfig final : public Norix::Asset {
public:
    CameraPreferences defaultCameraPreferences;
    CameraPreferences winCameraPreferences;
    CameraPreferences repairCameraPreferences;

    // Fields in order: "defaultCameraPreferences", "winCameraPreferences", "repairCameraPreferences".
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor
