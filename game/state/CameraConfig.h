// The three views of the level's camera (driving, the repair screen and the level's end) and how its lens
// adapts to the screen's shape.
#pragma once

#include "engine/scene/Asset.h"
#include "game/state/CameraFraming.h"
#include "game/state/CameraPreferences.h"

namespace Tractor {

class CameraConfig final : public Norix::Asset {
public:
    CameraPreferences defaultCameraPreferences;
    CameraPreferences winCameraPreferences;
    CameraPreferences repairCameraPreferences;
    // Off unless the asset sets it; on, a screen too tall for the bounds moves the camera back along the
    // view's offset.
    CameraFraming framing;

    // Fields in order: "defaultCameraPreferences", "winCameraPreferences", "repairCameraPreferences",
    // "framing".
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor
