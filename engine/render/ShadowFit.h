// The sun's orthographic view that the shadow map is drawn with, fitted to what the camera sees of the
// ground within a distance, so the map's texels go where the player looks. The fitted box moves in whole
// texels and grows in steps, so shadow edges stand still while the camera glides.
#pragma once

#include "engine/core/MathTypes.h"

namespace Norix {

class ShadowFit {
public:
    // World units above the ground (y = 0) that receive shadows wherever the camera sees the ground.
    static constexpr float kReceiverHeight = 4.0f;
    // World units towards the sun, beyond the receivers, where casters are still caught.
    static constexpr float kCasterReach = 40.0f;
    // World units the box's sides grow by at a time.
    static constexpr float kSizeStep = 4.0f;

    // World to the shadow map's clip space (x, y and z in -1..1) for light travelling along the unit
    // `lightDirection`, covering the ground the camera of `cameraViewProjection` sees up to the view depth
    // `distance` along the unit `cameraForward`, for a map of `mapSize` texels a side (0: no map, so no
    // texel grid to keep to).
    static Mat4 Fit(const Mat4& cameraViewProjection, const Vec3& cameraForward, const Vec3& lightDirection,
                    float distance, int mapSize);
    // World to the sun's view (x right, y up, z along the light), centred on the world's origin.
    static Mat4 LightView(const Vec3& lightDirection);
};

}  // namespace Norix
