// Every level scene loads and holds what a level needs: enough trees and cacti, the tractor at its joystick,
// the shop, the completion pad (still locked) with the barrier and its tunnel, the repair station's volume,
// the screens' controller under its safe area; its obstacles stand inside the walls and off the trees and the
// stations. The fifteen levels differ in their ground, size, obstacles and where their stations stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "framework/registry/MC.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Level.h"
#include "game/stations/Blockage.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Tractor.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScreensController.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/Ground.h"
#include "game/world/Obstacle.h"
#include "game/world/StoppingWall.h"

namespace AppTest {
namespace {

// Loads the level scenes for real and checks them as data. The fixture's tests run once per level
// number and look at a single scene: what it holds, and how far its obstacles stand from the trees
// and stations. The last test loads the fifteen scenes one after another and gathers their traits
// in sets, so that the size of a set tells how many different values there are. The tests share
// the process-wide registry and the log echo, which are therefore reset around the engines.
class LevelScenes : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Norix::Log::SetEcho(false);
        Tractor::RegisterGameTypes();
        General::MC::ResetInstance();
    }
    void TearDown() override {
        // The engine is a local of the test body, so it is already destroyed when the registry is
        // reset here.
        General::MC::ResetInstance();
        Norix::Log::SetEcho(true);
    }
};

TEST_P(LevelScenes, HoldWhatALevelNeeds) {
    // Capturing starts before the engine exists, so errors logged while it starts up count as well
    // as those of the scene load.
    Norix::LogCapture logs;
    Norix::Engine engine;
    ASSERT_TRUE(engine.GetSubsystem<Norix::SceneManager>().LoadScene(GetParam()));
    EXPECT_EQ(logs.Count(Norix::LogLevel::Error), 0u);

    EXPECT_NE(engine.FindFirstComponent<Tractor::Level>(), nullptr);
    // The trees and cacti share this component, so the minimum of 20 is for both together.
    EXPECT_GE(engine.FindComponents<Tractor::DestructedByStepsObject>().size(), 20u);
    const Tractor::Tractor* tractor = engine.FindFirstComponent<Tractor::Tractor>();
    ASSERT_NE(tractor, nullptr);
    EXPECT_NE(tractor->joystick.Get(), nullptr);
    EXPECT_NE(engine.FindFirstComponent<Tractor::ShopLogic>(), nullptr);
    EXPECT_NE(engine.FindFirstComponent<Tractor::Blockage>(), nullptr);
    EXPECT_GE(engine.FindComponents<Tractor::StoppingWall>().size(), 5u);

    // The plain search passes over inactive objects, so finding no pad here means it is switched
    // off. The search with true takes inactive ones in and must find it; without that second
    // search a scene with no pad at all would pass as locked.
    EXPECT_EQ(engine.FindFirstComponent<Tractor::CompleteTrigger>(), nullptr) << "locked at the start";
    const Tractor::CompleteTrigger* pad = engine.FindFirstComponent<Tractor::CompleteTrigger>(true);
    ASSERT_NE(pad, nullptr);
    const auto* volume = pad->GetSceneObject().GetComponent<Norix::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    // A solid collider would push the tractor away, whereas a trigger lets it drive in and reports
    // it.
    EXPECT_TRUE(volume->IsTrigger());

    const auto* screens = engine.FindFirstComponent<Tractor::UI::ScreensController>();
    ASSERT_NE(screens, nullptr);
    EXPECT_NE(screens->config.Get(), nullptr);
    ASSERT_NE(screens->parent.Get(), nullptr);
    EXPECT_NE(screens->parent->GetSceneObject().GetComponent<Tractor::UI::SafeArea>(), nullptr);
    // Compares the two references themselves: both must name the same object, and a different
    // point at the same place would fail.
    EXPECT_EQ(screens->coinsSource.Get(),
              engine.FindFirstComponent<Tractor::ShopLogic>()->resourceAcceptPoint.Get())
        << "coins fly from where the shop takes the trunks";

    // The station is found by the name of its root object, so renaming it in a scene, or moving it
    // under a parent, fails the test below.
    const Norix::Transform* repair = nullptr;
    for (Norix::SceneObject* root : engine.ActiveScene().RootObjects()) {
        if (root->Name() == "RepairStation")
            repair = &root->GetTransform();
    }
    ASSERT_NE(repair, nullptr);
    const auto* repairVolume = repair->GetSceneObject().GetComponent<Norix::BoxCollider>();
    ASSERT_NE(repairVolume, nullptr);
    EXPECT_TRUE(repairVolume->IsTrigger());
}

// The ground distance from `point` to the stopping walls of `obstacle` (0 inside one).
float DistanceToObstacle(const Tractor::Obstacle& obstacle, const Norix::Vec3& point) {
    // An obstacle without walls would keep this huge start value and pass any minimum distance,
    // which is why the caller first asserts that there are walls.
    float nearest = 1e9f;
    for (const Tractor::StoppingWall* wall :
         obstacle.GetSceneObject().GetComponentsInChildren<Tractor::StoppingWall>()) {
        const Norix::Transform& box = wall->GetTransform();
        // The point is lifted to the height of the wall's centre, so a difference in height does
        // not count. Working in the wall's own space also takes care of walls that are turned.
        const Norix::Vec3 local = box.InverseTransformPoint(Norix::Vec3(point.x, box.Position().y, point.z));
        // The wall is a unit box scaled to its size: measure outside it in world units.
        const Norix::Vec3 scale = box.LocalScale();
        // In local space the wall reaches from -0.5 to 0.5. For a wall 10 long, a point at local x
        // 0.8 lies 0.3 outside, which is 3 world units; a point at 0.2 gives 0. Scaling back by
        // the local scale holds as long as no parent is scaled.
        const float outX = std::max(std::abs(local.x) - 0.5f, 0.0f) * scale.x;
        const float outZ = std::max(std::abs(local.z) - 0.5f, 0.0f) * scale.z;
        // Beside a face one of the two parts is 0 and the other is the distance; off a corner both
        // count, so 3 and 4 give 5.
        nearest = std::min(nearest, std::hypot(outX, outZ));
    }
    return nearest;
}

TEST_P(LevelScenes, ObstaclesStandInsideTheWallsAndOffTheTreesAndTheStations) {
    Norix::Engine engine;
    ASSERT_TRUE(engine.GetSubsystem<Norix::SceneManager>().LoadScene(GetParam()));
    const Norix::Transform& ground = engine.FindFirstComponent<Tractor::Ground>()->GetTransform();
    // The ground's scale is taken as its size in world units, so a scale of 40 lets an obstacle
    // stand up to 20 from the centre.
    const Norix::Vec3 half = ground.LocalScale() * 0.5f;
    std::vector<Norix::Vec3> stations;
    for (const char* name : {"RepairStation", "Shop"}) {
        for (Norix::SceneObject* root : engine.ActiveScene().RootObjects()) {
            if (root->Name() == name)
                stations.push_back(root->GetTransform().Position());
        }
    }
    // The pad is searched with inactive objects included, as it starts locked. The tractor's
    // starting place is treated as a station too, so that it is not walled in at the start.
    stations.push_back(engine.FindFirstComponent<Tractor::CompleteTrigger>(true)->GetTransform().Position());
    stations.push_back(engine.FindFirstComponent<Tractor::Tractor>()->GetTransform().Position());
    // Two named roots, the pad and the tractor make four. A missing or doubled root would change
    // the count, and a missing one would otherwise leave its distance unchecked.
    ASSERT_EQ(stations.size(), 4u);

    for (const Tractor::Obstacle* obstacle : engine.FindComponents<Tractor::Obstacle>()) {
        SCOPED_TRACE(obstacle->GetSceneObject().Name());
        ASSERT_FALSE(obstacle->GetSceneObject().GetComponentsInChildren<Tractor::StoppingWall>().empty());
        const Norix::Vec3 at = obstacle->GetTransform().Position();
        // This tests the obstacle's own position, not its outline: a long fence may stand inside
        // and still reach further than its centre.
        EXPECT_LE(std::abs(at.x - ground.Position().x), half.x);
        EXPECT_LE(std::abs(at.z - ground.Position().z), half.z);
        for (const Norix::Vec3& station : stations)
            EXPECT_GE(DistanceToObstacle(*obstacle, station), 8.0f) << "a station is hemmed in";
        for (const Tractor::DestructedByStepsObject* tree : engine.FindComponents<Tractor::DestructedByStepsObject>())
            EXPECT_GE(DistanceToObstacle(*obstacle, tree->GetTransform().Position()), 3.0f) << "a tree out of reach";
    }
}

// Range leaves out its end, so this gives levels 1 to 15.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelScenes, ::testing::Range(1, 16));

TEST(LevelScenesDiffer, InGroundSizeObstaclesAndStations) {
    Norix::Log::SetEcho(false);
    Tractor::RegisterGameTypes();
    // The sets compare floats exactly, so two levels share an entry just when their values are
    // identical.
    std::set<std::tuple<float, float, float>> grounds;
    std::set<std::pair<float, float>> sizes;
    std::set<std::pair<float, float>> shops;
    std::set<float> tunnels;
    std::set<std::string> obstacleKinds;
    int levelsWithObstacles = 0;
    for (int level = 1; level <= 15; ++level) {
        // The engine of the level before was destroyed at the end of its pass, so the registry is
        // cleared between two engines and never under a living one.
        General::MC::ResetInstance();
        Norix::Engine engine;
        ASSERT_TRUE(engine.GetSubsystem<Norix::SceneManager>().LoadScene(level));
        const Tractor::Ground* ground = engine.FindFirstComponent<Tractor::Ground>();
        ASSERT_NE(ground, nullptr);
        const Norix::Material* look = ground->GetSceneObject().GetComponent<Norix::MeshRenderer>()->GetMaterial();
        ASSERT_NE(look, nullptr);
        grounds.emplace(look->GetColor().r, look->GetColor().g, look->GetColor().b);
        sizes.emplace(ground->GetTransform().LocalScale().x, ground->GetTransform().LocalScale().z);
        const Norix::Vec3 shop = engine.FindFirstComponent<Tractor::ShopLogic>()->GetTransform().Position();
        shops.emplace(shop.x, shop.z);
        // Tunnels are told apart by x alone; two that differ just in z count as one place.
        tunnels.insert(engine.FindFirstComponent<Tractor::CompleteTrigger>(true)->GetTransform().Position().x);
        const auto obstacles = engine.FindComponents<Tractor::Obstacle>();
        levelsWithObstacles += obstacles.empty() ? 0 : 1;
        for (const Tractor::Obstacle* obstacle : obstacles)
            obstacleKinds.insert(obstacle->GetSceneObject().Name());
    }
    General::MC::ResetInstance();
    Norix::Log::SetEcho(true);
    // These are lower limits, so levels may share a look or a size: with 15 levels, 10 different
    // sizes leave room for five repeats.
    EXPECT_GE(grounds.size(), 3u) << "themes";
    EXPECT_GE(sizes.size(), 10u) << "field sizes";
    EXPECT_GE(shops.size(), 10u) << "shop places";
    EXPECT_GE(tunnels.size(), 10u) << "tunnel places";
    EXPECT_EQ(levelsWithObstacles, 14) << "all but the first";
    // The names must match exactly, so a new kind of obstacle, or a renamed one, has to be added
    // here as well.
    EXPECT_EQ(obstacleKinds, (std::set<std::string>{"Ditch", "Fence", "Pond", "Rock"}));
}

}  // namespace
}  // namespace AppTest
