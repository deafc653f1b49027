// The sun's view that the shadow map is drawn with: it covers the ground the camera sees up to the shadow
// distance (and what stands on it), it reaches back towards the sun for casters outside the view, and it moves
// in whole texels so shadow edges do not crawl while the camera glides.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShadowFit.h"

namespace {

using Norix::Mat4;
using Norix::ShadowFit;
using Norix::Vec2;
using Norix::Vec3;
using Norix::Vec4;

constexpr float kDistance = 50.0f;
constexpr int kMapSize = 1024;

struct View {
    const char* name;
    float aspect;  // width over height
    Vec3 position;
    Vec3 target;
};

void PrintTo(const View& view, std::ostream* out) {
    *out << view.name;
}

Mat4 ViewProjection(const View& view) {
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), view.aspect, 0.3f, 1000.0f);
    return projection * glm::lookAtLH(view.position, view.target, Vec3(0, 1, 0));
}

Vec3 Forward(const View& view) {
    return glm::normalize(view.target - view.position);
}

// The sun of the levels: 50 degrees up, from behind and to the right.
Vec3 SunDirection() {
    return glm::normalize(Vec3(-0.5f * std::cos(glm::radians(50.0f)), -std::sin(glm::radians(50.0f)),
                               0.866f * std::cos(glm::radians(50.0f))));
}

Vec3 MapPoint(const Mat4& map, const Vec3& world) {
    const Vec4 clip = map * Vec4(world, 1.0f);
    return Vec3(clip) / clip.w;
}

bool Inside(const Vec3& clip) {
    return std::abs(clip.x) <= 1.0f && std::abs(clip.y) <= 1.0f && std::abs(clip.z) <= 1.0f;
}

class ShadowFitTest : public ::testing::TestWithParam<View> {
protected:
    // Calls `visit` with the ground point under each of a grid of screen points that lies within the shadow
    // distance, and returns how many there were.
    template <class Visit>
    int ForEachSeenGroundPoint(Visit visit) const {
        const View& view = GetParam();
        const Mat4 inverse = glm::inverse(ViewProjection(view));
        int seen = 0;
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                const Vec2 ndc(i / 10.0f - 1.0f, j / 10.0f - 1.0f);
                const Vec4 far = inverse * Vec4(ndc, 1.0f, 1.0f);
                const Vec3 ray = glm::normalize(Vec3(far) / far.w - view.position);
                if (ray.y >= -1e-3f)
                    continue;
                const Vec3 ground = view.position + ray * (-view.position.y / ray.y);
                if (glm::dot(ground - view.position, Forward(view)) > kDistance)
                    continue;
                visit(ground);
                ++seen;
            }
        }
        return seen;
    }
};

TEST_P(ShadowFitTest, CoversTheGroundInViewAndWhatStandsOnIt) {
    const Mat4 map = ShadowFit::Fit(ViewProjection(GetParam()), Forward(GetParam()), SunDirection(), kDistance,
                                    kMapSize);
    const int seen = ForEachSeenGroundPoint([&](const Vec3& ground) {
        EXPECT_TRUE(Inside(MapPoint(map, ground))) << ground.x << ", " << ground.z;
        EXPECT_TRUE(Inside(MapPoint(map, ground + Vec3(0, ShadowFit::kReceiverHeight, 0))));
        // A caster eight units up the sun's ray still writes its depth into the map.
        const Vec3 caster = ground - SunDirection() * (8.0f / -SunDirection().y);
        const Vec3 cast = MapPoint(map, caster);
        EXPECT_TRUE(Inside(cast)) << "caster above " << ground.x << ", " << ground.z;
        EXPECT_LT(cast.z, MapPoint(map, ground).z) << "nearer the sun than its shadow";
    });
    EXPECT_GT(seen, 100);
}

TEST_P(ShadowFitTest, MovesInWholeTexelsAsTheCameraGlides) {
    const View& view = GetParam();
    const Mat4 before = ShadowFit::Fit(ViewProjection(view), Forward(view), SunDirection(), kDistance, kMapSize);
    View moved = view;
    const Vec3 step(0.37f, 0.0f, 0.21f);
    moved.position += step;
    moved.target += step;
    const Mat4 after = ShadowFit::Fit(ViewProjection(moved), Forward(moved), SunDirection(), kDistance, kMapSize);
    // A world point keeps its place inside its texel.
    const Vec3 point(3.3f, 0.0f, 12.7f);
    const auto texel = [](const Mat4& map, const Vec3& world) {
        return (Vec2(MapPoint(map, world)) * 0.5f + 0.5f) * static_cast<float>(kMapSize);
    };
    const Vec2 a = texel(before, point), b = texel(after, point);
    EXPECT_NEAR(b.x - a.x, std::round(b.x - a.x), 0.02f);
    EXPECT_NEAR(b.y - a.y, std::round(b.y - a.y), 0.02f);
    EXPECT_GT(glm::length(b - a), 1.0f) << "the map followed the camera";
}

INSTANTIATE_TEST_SUITE_P(Views, ShadowFitTest,
                         ::testing::Values(View{"Portrait", 720.0f / 1280.0f, Vec3(0, 12, -10), Vec3(0, 0, 0)},
                                           View{"Landscape", 1280.0f / 720.0f, Vec3(0, 12, -10), Vec3(0, 0, 0)},
                                           View{"TowardsTheHorizon", 1280.0f / 720.0f, Vec3(5, 6, -14),
                                                Vec3(5, 1, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShadowFit, AStraightDownSunStillGivesAView) {
    const View view{"down", 1.0f, Vec3(0, 12, -10), Vec3(0, 0, 0)};
    const Mat4 map = ShadowFit::Fit(ViewProjection(view), Forward(view), Vec3(0, -1, 0), kDistance, kMapSize);
    EXPECT_TRUE(Inside(MapPoint(map, Vec3(0, 0, 0))));
    EXPECT_FALSE(std::isnan(map[0][0]));
}

}  // namespace
