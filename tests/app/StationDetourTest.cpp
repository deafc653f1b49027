// The autoplay's way round obstacles: a way that crosses one goes by a corner from which the way on is clear,
// never by a corner off the field; what lies just by an obstacle is driven to straight; a station's entry
// behind an obstacle is reached round the obstacle first.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/StationDetour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/Obstacle.h"
#include "game/world/StoppingWall.h"

namespace AppTest {
namespace {

class StationDetourTest : public ::testing::Test {
protected:
    void SetUp() override { Norix::Log::SetEcho(false); }
    void TearDown() override { Norix::Log::SetEcho(true); }

    // A stopping wall of `size` (x and z, world units) under `parent` at `at`.
    Norix::Transform& Wall(Norix::Transform& parent, Norix::Vec3 at, Norix::Vec2 size) {
        Norix::SceneObject& wall = engine.CreateObject("wall", &parent);
        wall.GetTransform().SetLocalPosition(at);
        wall.GetTransform().SetLocalScale(Norix::Vec3(size.x, 1.5f, size.y));
        wall.AddComponent<Norix::BoxCollider>()->SetSize(Norix::Vec3(1.0f));
        wall.AddComponent<Tractor::StoppingWall>();
        return wall.GetTransform();
    }

    // An obstacle standing at `at`, one wall of `size`.
    Norix::Transform& Obstacle(Norix::Vec3 at, Norix::Vec2 size) {
        Norix::SceneObject& obstacle = engine.CreateObject("obstacle");
        obstacle.AddComponent<Tractor::Obstacle>();
        obstacle.GetTransform().SetPosition(at);
        Wall(obstacle.GetTransform(), Norix::Vec3(0.0f), size);
        return obstacle.GetTransform();
    }

    // A ground plane over x in [-half, half] and z in [back, far].
    Norix::Transform& Ground(float half, float back, float far) {
        Norix::Transform& ground = engine.CreateObject("ground").GetTransform();
        ground.SetPosition(Norix::Vec3(0.0f, 0.0f, (back + far) * 0.5f));
        ground.SetLocalScale(Norix::Vec3(2.0f * half, 1.0f, far - back));
        return ground;
    }

    // Whether the segment from `a` to `b` keeps off the box round (x, z) of half sizes `half`.
    static bool KeepsOff(Norix::Vec3 a, Norix::Vec3 b, Norix::Vec3 centre, Norix::Vec2 half) {
        for (int i = 0; i <= 100; ++i) {
            const Norix::Vec3 p = a + (b - a) * (static_cast<float>(i) / 100.0f);
            if (std::abs(p.x - centre.x) < half.x && std::abs(p.z - centre.z) < half.y)
                return false;
        }
        return true;
    }

    // The way points from `from` to `to`, each driven to in a straight line, as the bot follows them; ends
    // with `to` when it is reached within a few.
    std::vector<Norix::Vec3> Drive(Norix::Vec3 from, Norix::Vec3 to) const {
        std::vector<Norix::Vec3> path{from};
        for (int leg = 0; leg < 6 && path.back() != to; ++leg)
            path.push_back(detour.Waypoint(path.back(), to));
        return path;
    }

    static bool PathKeepsOff(const std::vector<Norix::Vec3>& path, Norix::Vec3 centre, Norix::Vec2 half) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (!KeepsOff(path[i - 1], path[i], centre, half))
                return false;
        }
        return true;
    }

    Norix::Engine engine;
    Tractor::StationDetour detour;
};

TEST_F(StationDetourTest, AWayAcrossAFenceGoesByOneOfItsEndsAndOnFromThereClear) {
    // A fence across the way north, 10 long; its right end is the nearer way round for a target to the right.
    const Norix::Vec3 fence(0.0f, 0.0f, 10.0f);
    detour.SetObstacles({&Obstacle(fence, Norix::Vec2(10.0f, 0.5f))});
    const Norix::Vec3 from(0.0f, 0.0f, 0.0f);
    const Norix::Vec3 to(2.0f, 0.0f, 20.0f);

    const std::vector<Norix::Vec3> path = Drive(from, to);
    ASSERT_EQ(path.back(), to);
    EXPECT_GT(path[1].x, 5.0f) << "beyond the fence's right end";
    EXPECT_LT(path[1].z, fence.z) << "still on this side";
    EXPECT_TRUE(PathKeepsOff(path, fence, Norix::Vec2(5.0f, 0.25f)));
    const Norix::Vec3 near(0.0f, 0.0f, 5.0f);
    EXPECT_EQ(detour.Waypoint(from, near), near) << "a way that does not cross it is kept";
}

TEST_F(StationDetourTest, AFenceAgainstTheFieldsSideIsGoneRoundAtItsOtherEnd) {
    // The fence runs from x -4 to 8, its right end 2 units from the right wall at x 10; the nearer way round
    // would leave the field.
    const Norix::Vec3 fence(2.0f, 0.0f, 10.0f);
    detour.SetObstacles({&Obstacle(fence, Norix::Vec2(12.0f, 0.5f))});
    detour.SetField(&Ground(10.0f, -8.0f, 40.0f));
    const Norix::Vec3 from(6.0f, 0.0f, 0.0f);
    const Norix::Vec3 to(7.0f, 0.0f, 20.0f);

    const std::vector<Norix::Vec3> path = Drive(from, to);
    ASSERT_EQ(path.back(), to);
    EXPECT_LT(path[1].x, -4.0f) << "round the left end";
    EXPECT_TRUE(PathKeepsOff(path, fence, Norix::Vec2(6.0f, 0.25f)));
    detour.SetField(nullptr);
    EXPECT_GT(detour.Waypoint(from, to).x, 8.0f) << "without bounds the nearer end is taken";
}

TEST_F(StationDetourTest, WhatLiesJustByAnObstacleIsDrivenToStraight) {
    // A trunk a unit in front of a pond's near edge: the way to it ends at the pond, it does not cross it.
    detour.SetObstacles({&Obstacle(Norix::Vec3(0.0f, 0.0f, 10.0f), Norix::Vec2(6.0f, 6.0f))});
    const Norix::Vec3 trunk(0.0f, 0.0f, 6.0f);
    EXPECT_EQ(detour.Waypoint(Norix::Vec3(0.0f, 0.0f, -5.0f), trunk), trunk);
}

TEST_F(StationDetourTest, AStationsEntryBehindAnObstacleIsReachedRoundTheObstacle) {
    // A station open to the south only (walls west, east and north); the tractor comes from the east, where
    // a rock stands on the straight way to the point in front of the open side.
    Norix::Transform& station = engine.CreateObject("station").GetTransform();
    station.SetPosition(Norix::Vec3(0.0f, 0.0f, 20.0f));
    Wall(station, Norix::Vec3(-2.6f, 0.0f, 0.0f), Norix::Vec2(0.3f, 5.0f));
    Wall(station, Norix::Vec3(2.6f, 0.0f, 0.0f), Norix::Vec2(0.3f, 5.0f));
    Wall(station, Norix::Vec3(0.0f, 0.0f, 2.6f), Norix::Vec2(5.0f, 0.3f));
    detour.SetStations({&station});
    const Norix::Vec3 from(12.0f, 0.0f, 14.0f);
    const Norix::Vec3 entry = detour.Waypoint(from, station.Position());
    ASSERT_NE(entry, station.Position()) << "the east wall is not driven through";

    const Norix::Vec3 rock = (from + entry) * 0.5f;
    detour.SetObstacles({&Obstacle(rock, Norix::Vec2(2.0f, 2.0f))});
    const std::vector<Norix::Vec3> path = Drive(from, station.Position());
    EXPECT_EQ(path.back(), station.Position());
    EXPECT_NE(path[1], entry) << "the rock stands on the way to the entry";
    EXPECT_TRUE(PathKeepsOff(path, rock, Norix::Vec2(1.0f)));
    EXPECT_TRUE(PathKeepsOff(path, station.Position() + Norix::Vec3(2.6f, 0.0f, 0.0f), Norix::Vec2(0.15f, 2.5f)))
        << "nor through the east wall";
}

}  // namespace
}  // namespace AppTest
