// Field order here is the key order of the asset's data file.
#include "game/state/CameraConfig.h"

namespace Tractor {

void CameraConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "defaultCameraPreferences", defaultCameraPreferences);
    Norix::Field(visitor, "winCameraPreferences", winCameraPreferences);
    Norix::Field(visitor, "repairCameraPreferences", repairCameraPreferences);
    Norix::Field(visitor, "framing", framing);
}

}  // namespace Tractor
