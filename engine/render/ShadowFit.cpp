// The camera's four corner rays meet the ground (or stop at the shadow distance); those points and the same
// points lifted to the receivers' height, seen from the sun, bound the map. Its near side reaches back towards
// the sun for casters standing outside the view.
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Norix {

namespace {

Vec3 Unproject(const Mat4& inverse, float x, float y, float z) {
    const Vec4 point = inverse * Vec4(x, y, z, 1.0f);
    return Vec3(point) / point.w;
}

// Where the screen corner (x, y) looks at the ground, no further than `distance` in view depth.
Vec3 GroundPoint(const Mat4& inverse, const Vec3& forward, float x, float y, float distance) {
    const Vec3 nearPoint = Unproject(inverse, x, y, -1.0f);
    const Vec3 ray = glm::normalize(Unproject(inverse, x, y, 1.0f) - nearPoint);
    const float depthPerUnit = std::max(glm::dot(ray, forward), 0.05f);
    float reach = distance / depthPerUnit;
    if (ray.y < -1e-4f)
        reach = std::min(reach, -nearPoint.y / ray.y);
    const Vec3 point = nearPoint + ray * std::max(reach, 0.0f);
    return Vec3(point.x, 0.0f, point.z);
}

// `low`..`high` grown to a whole number of size steps and, for a map, moved to a whole number of texels.
void Snap(float& low, float& high, int mapSize) {
    const float size = std::max(std::ceil((high - low) / ShadowFit::kSizeStep), 1.0f) * ShadowFit::kSizeStep;
    low = (low + high - size) * 0.5f;
    if (mapSize > 0) {
        const float texel = size / static_cast<float>(mapSize);
        low = std::floor(low / texel) * texel;
    }
    high = low + size;
}

}  // namespace

Mat4 ShadowFit::LightView(const Vec3& lightDirection) {
    const Vec3 up = std::abs(lightDirection.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAtLH(Vec3(0.0f), lightDirection, up);
}

Mat4 ShadowFit::Fit(const Mat4& cameraViewProjection, const Vec3& cameraForward, const Vec3& lightDirection,
                    float distance, int mapSize) {
    const Mat4 inverse = glm::inverse(cameraViewProjection);
    const Mat4 lightView = LightView(lightDirection);
    Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vec2 corner : std::array<Vec2, 4>{Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        const Vec3 ground = GroundPoint(inverse, cameraForward, corner.x, corner.y, distance);
        for (float height : {0.0f, kReceiverHeight}) {
            const Vec3 seen = Vec3(lightView * Vec4(ground + Vec3(0.0f, height, 0.0f), 1.0f));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    Snap(low.x, high.x, mapSize);
    Snap(low.y, high.y, mapSize);
    return glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z - kCasterReach, high.z + 1.0f) * lightView;
}

}  // namespace Norix
