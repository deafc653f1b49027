// The vertical half-angle's tangent that holds the horizontal one is tan(h / 2) / aspect; what the bounds
// take away from it is made up by distance (the visible width grows linearly with it).
#include "game/state/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathTypes.h"

namespace Tractor {

CameraFraming::Lens CameraFraming::ForAspect(float aspect, float current) const {
    if (!IsOn() || !(aspect > 0.0f) || !std::isfinite(aspect))
        return Lens{current, 1.0f};
    const float low = std::clamp(minFieldOfView, 1.0f, 179.0f);
    const float high = std::clamp(maxFieldOfView, low, 179.0f);
    const float wanted = std::tan(glm::radians(std::min(horizontalFieldOfView, 179.0f)) * 0.5f) / aspect;
    const float vertical = std::clamp(glm::degrees(2.0f * std::atan(wanted)), low, high);
    const float scale = std::max(1.0f, wanted / std::tan(glm::radians(vertical) * 0.5f));
    return Lens{vertical, scale};
}

}  // namespace Tractor
