// The shipped tractor against the shipped stations and a level wall: their walls stop it while the crusher
// touches them, and it drives into the stations' trigger volumes through their open sides.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Template.h"
#include "game/stations/ShopLogic.h"
#include "game/stations/StationTypes.h"
#include "game/world/StoppingWall.h"
#include "tests/game/tractor/TractorFixture.h"

namespace StationsTest {
namespace {

using Norix::Vec2;
using Norix::Vec3;

// Builds a level and sends a tractor at fixed obstacles, then judges the run by where the tractor
// ends up and by the coins the shop pays. SetUp registers the station types before Place loads a
// template that uses them. DriveFrom makes a tractor, loads it, turns it and steps the clock. The
// joystick keeps its deflection after DriveFrom returns, so a test that wants the tractor to stand
// still must centre it. Distances are world units along x or z.
class SolidStationsTest : public TractorTest::TractorFixture {
protected:
    void SetUp() override {
        TractorFixture::SetUp();
        Tractor::RegisterStationTypes();
        MakeLevelWorld();
    }

    Norix::SceneObject& Place(const std::string& templatePath, const Vec3& position) {
        Norix::Template* source = Assets().LoadTemplate(templatePath);
        EXPECT_NE(source, nullptr);
        return *Norix::Instantiate(*source, nullptr, position, Norix::Quat(1, 0, 0, 0));
    }

    // The tractor at `start` with one trunk in its body, driven along `direction` for `seconds`.
    Tractor::Tractor& DriveFrom(const Vec3& start, const Vec2& direction, float seconds) {
        Tractor::Tractor& tractor = MakeTractor(start);
        std::vector<Tractor::Resource*> load{&SpawnTrunk(start)};
        tractor.Init(&load);
        // The stick's y becomes world z, so Vec2(0, -1) faces the tractor towards (0, 0, -1). It
        // is turned before driving so that the crusher leads from the first frame.
        tractor.CacheTransform().SetRotation(
            Norix::LookRotation(Vec3(direction.x, 0, direction.y), Vec3(0, 1, 0)));
        Drive(direction);
        StepSeconds(seconds);
        return tractor;
    }

    int coins = 0;
};

TEST_F(SolidStationsTest, TheShopsCounterStopsATractorFromBehindAndItsFrontLetsOneIn) {
    Tractor::ShopLogic& shop =
        *Place("templates/stations/shop.json", Vec3(0, 0, 20)).GetComponent<Tractor::ShopLogic>();
    shop.CreateCoinCallback.Add([this](int paid) { coins += paid; });

    Tractor::Tractor& behind = DriveFrom(Vec3(0, 0, 8), Vec2(0, 1), 4.0f);
    const float stopped = behind.CacheTransform().Position().z;
    // The limit works out at 14.7. The lower bound below rules out a tractor that passes merely
    // because it never moved from z = 8.
    EXPECT_LT(stopped, 20.0f - 2.85f - 2.45f) << "the crusher stays behind the counter's back";
    EXPECT_GT(stopped, 12.0f) << "it drove up to the counter";
    EXPECT_EQ(coins, 0) << "never inside";
    Norix::Destroy(&behind.GetSceneObject());

    DriveFrom(Vec3(0, 0, 30), Vec2(0, -1), 2.5f);
    // DriveFrom leaves the stick deflected, so it is centred here and the tractor gets a second at
    // rest in the shop.
    Drive(Vec2(0.0f));
    StepSeconds(1.0f);
    EXPECT_GT(coins, 0) << "in through the open front, the trunk was sold";
}

struct Side {
    const char* name;
    Vec3 start;
    Vec2 direction;
};

TEST_F(SolidStationsTest, TheRepairStationsFramesStopATractorFromTheSideAndItsEndsLetOneThrough) {
    Place("templates/stations/repair_station.json", Vec3(0, 0, 20));
    for (const Side& side : {Side{"from the left", Vec3(-9, 0, 20), Vec2(1, 0)},
                             Side{"from the right", Vec3(9, 0, 20), Vec2(-1, 0)}}) {
        SCOPED_TRACE(side.name);
        Tractor::Tractor& tractor = DriveFrom(side.start, side.direction, 3.0f);
        // Both runs start 9 units out, and the absolute value lets one limit of 4.6 serve either
        // side.
        EXPECT_GT(std::abs(tractor.CacheTransform().Position().x), 2.6f + 2.0f) << "stopped at the frame";
        Norix::Destroy(&tractor.GetSceneObject());
    }
    Tractor::Tractor& through = DriveFrom(Vec3(0, 0, 10), Vec2(0, 1), 3.5f);
    EXPECT_GT(through.CacheTransform().Position().z, 28.0f) << "through the station from end to end";
}

TEST_F(SolidStationsTest, ALevelWallStopsTheTractor) {
    Norix::SceneObject& wall = CreateObject("StoppingWall");
    wall.GetTransform().SetPosition(Vec3(0, 1, 15));
    // Centred at z = 15 and 1 thick, the wall has its near face at 14.5, so the tractor's origin
    // must stay below 12.05.
    wall.GetTransform().SetLocalScale(Vec3(20, 2, 1));
    wall.AddComponent<Norix::BoxCollider>();
    wall.AddComponent<Tractor::StoppingWall>();
    Tractor::Tractor& tractor = DriveFrom(Vec3(0, 0, 5), Vec2(0, 1), 4.0f);
    EXPECT_LT(tractor.CacheTransform().Position().z, 14.5f - 2.45f);
    EXPECT_GT(tractor.CacheTransform().Position().z, 10.0f);
}

}  // namespace
}  // namespace StationsTest
