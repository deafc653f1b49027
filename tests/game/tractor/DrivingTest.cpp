// Driving by the joystick: movement along world x/z at the tuned speed, turning by a share of the remaining
// angle, the rest threshold, the per-frame movement events, and standing still at trees and stopping walls.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/tractor/Miner.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/tractor/TractorStateMachine.h"
#include "game/world/StoppingWall.h"
#include "tests/game/tractor/TractorFixture.h"

namespace TractorTest {
namespace {

using Norix::Vec2;
using Norix::Vec3;

// Sets a stick direction, steps frames of fixed length and compares the tractor's position,
// heading and callbacks with values worked out by hand. Tuning goes into the shared config before
// the tractor is made, then Drive sets the stick and StepFrames lets the tractor act on it. What a
// test measures is the change across those frames, so starting values are read just before
// stepping. The obstacle tests build on the same helpers and add something for the crusher to
// touch.
class DrivingTest : public TractorFixture {
protected:
    // Speed 5 is written before the tractor is made and initialised, so a full stick covers 5 *
    // 0.02 = 0.1 units per frame. Tests that need their own rotation speed set it before calling
    // this.
    Tractor::Tractor& MakeDrivenTractor(const Vec3& position = Vec3(0.0f)) {
        Config().baseSpeed = 5.0f;
        Tractor::Tractor& tractor = MakeTractor(position);
        tractor.Init(nullptr);
        return tractor;
    }

    // The heading in degrees about world up, 0 along +z, 90 along +x.
    static float Heading(const Tractor::Tractor& tractor) {
        const Vec3 forward = const_cast<Tractor::Tractor&>(tractor).CacheTransform().Forward();
        // x comes first so that zero lies along +z: forward (1, 0, 0) gives 90 and (-1, 0, 0)
        // gives -90. The result wraps at 180 degrees, so differences are only meaningful away from
        // straight back.
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
};

TEST_F(DrivingTest, JoystickMovesTheTractorAlongWorldXAndZAtTheTunedSpeed) {
    Tractor::Tractor& tractor = MakeDrivenTractor();
    const struct {
        Vec2 stick;
        Vec3 step;  // per 0.02 s frame at speed 5
    } cases[] = {
        {{0.0f, 1.0f}, {0.0f, 0.0f, 0.1f}},
        {{1.0f, 0.0f}, {0.1f, 0.0f, 0.0f}},
        {{-0.6f, 0.8f}, {-0.06f, 0.0f, 0.08f}},
        {{0.0f, -0.5f}, {0.0f, 0.0f, -0.05f}},
    };
    // One tractor runs through all cases and keeps the heading left by the previous one, so the
    // expected steps hold only if movement follows the world axes and not the tractor's forward.
    // The half-pushed stick shows that length scales speed: 0.5 * 0.1 = 0.05.
    for (const auto& c : cases) {
        Drive(c.stick);
        const Vec3 before = tractor.CacheTransform().Position();
        StepFrames(1);
        const Vec3 moved = tractor.CacheTransform().Position() - before;
        EXPECT_NEAR(moved.x, c.step.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_FLOAT_EQ(moved.y, 0.0f);
        EXPECT_NEAR(moved.z, c.step.z, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(DrivingTest, SpeedUpgradeActsFromTheNextFrame) {
    Tractor::Tractor& tractor = MakeDrivenTractor();
    Drive({0.0f, 1.0f});
    StepFrames(1);
    // The factor applies to the base speed: 5 * 2 * 0.02 s = 0.2 units in the next frame.
    tractor.configurator->MultiplySpeed(2.0f);
    const float before = tractor.CacheTransform().Position().z;
    StepFrames(1);
    EXPECT_NEAR(tractor.CacheTransform().Position().z - before, 0.2f, 1e-5f);
}

TEST_F(DrivingTest, TurnsByTheTunedShareOfTheRemainingAngleAndSnapsWhenTheShareReachesOne) {
    const struct {
        float rotationSpeed;  // share per 0.02 s frame = rotationSpeed * 0.02 * 45
        float headingAfterOneFrame;
    } cases[] = {
        {0.5f / 0.9f, 45.0f},  // half of a quarter turn: the normalised blend halves the angle
        {2.0f, 90.0f},         // share 1.8, clamped to 1
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        Config().baseRotationSpeed = c.rotationSpeed;
        // Each case needs a fresh tractor because the rotation speed is set beforehand. They stand
        // 20 units apart, at x = 20 and x = 40.
        Tractor::Tractor& tractor = MakeDrivenTractor(Vec3(x += 20.0f, 0.0f, 0.0f));
        Drive({1.0f, 0.0f});
        StepFrames(1);
        EXPECT_NEAR(Heading(tractor), c.headingAfterOneFrame, 1e-3f);
        // The stick is back at rest before this tractor goes, so the next one is not created under
        // a held stick.
        Drive({0.0f, 0.0f});
        StepFrames(1);
        Norix::Destroy(&tractor.GetSceneObject());
    }
}

// The share is 0.25 * 0.02 * 45 = 0.225, leaving roughly 0.775 of the angle after each frame. Over
// 40 frames that shrinks 90 degrees to a few thousandths, inside the 0.01 tolerance below.
TEST_F(DrivingTest, KeepsTurningTowardsTheStickUntilItFacesIt) {
    Config().baseRotationSpeed = 0.25f;
    Tractor::Tractor& tractor = MakeDrivenTractor();
    Drive({-1.0f, 0.0f});
    float previous = std::abs(Heading(tractor) + 90.0f);
    for (int frame = 0; frame < 40; ++frame) {
        StepFrames(1);
        const float remaining = std::abs(Heading(tractor) + 90.0f);
        // Equality is allowed because the steps become too small to change the float heading near
        // the end.
        EXPECT_LE(remaining, previous);
        previous = remaining;
    }
    EXPECT_NEAR(Heading(tractor), -90.0f, 0.01f);
    EXPECT_NEAR(tractor.CacheTransform().Up().y, 1.0f, 1e-5f);
}

TEST_F(DrivingTest, TheRestThresholdIsTheSquaredLengthInSinglePrecision) {
    Tractor::Tractor& tractor = MakeDrivenTractor();
    int starts = 0, stops = 0;
    tractor.stateMachine->StartMovementCallback.Add([&] { ++starts; });
    tractor.stateMachine->StopMovementCallback.Add([&] { ++stops; });
    const struct {
        Vec2 stick;
        bool moves;
    } cases[] = {
        {{0.06f, 0.08f}, false},  // 0.0036 + 0.0064 rounds to exactly 0.01
        {{0.1f, 0.0f}, true},     // 0.1 squared lies just above 0.01
        {{0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        Drive(c.stick);
        // The cases sit right at the threshold, so the stick must arrive bit for bit; any
        // rescaling on the way would test a different length.
        ASSERT_EQ(joystick->Direction(), c.stick);
        // Cleared after Drive, so the counts below belong to the single frame that follows. That
        // frame must raise exactly one of the two events.
        starts = stops = 0;
        const Vec3 before = tractor.CacheTransform().Position();
        StepFrames(1);
        EXPECT_EQ(tractor.IsMove(), c.moves) << c.stick.x << "," << c.stick.y;
        EXPECT_EQ(starts, c.moves ? 1 : 0);
        EXPECT_EQ(stops, c.moves ? 0 : 1);
        EXPECT_EQ(tractor.CacheTransform().Position() != before, c.moves);
    }
}

// Start and stop are not edge events: ten moving frames give ten starts. A listener that should
// act once per drive has to remember the previous state itself.
TEST_F(DrivingTest, MovementEventsAreRaisedInEveryFrameTheirConditionHolds) {
    Tractor::Tractor& tractor = MakeDrivenTractor();
    int starts = 0, stops = 0;
    std::vector<Vec3> directions;
    std::vector<float> magnitudes;
    Tractor::TractorStateMachine& events = *tractor.stateMachine;
    events.StartMovementCallback.Add([&] { ++starts; });
    events.StopMovementCallback.Add([&] { ++stops; });
    events.MovementByDirectionCallback.Add([&](Vec3 d) { directions.push_back(d); });
    events.ChangeMovementMagnitudeCallback.Add([&](float m) { magnitudes.push_back(m); });

    Drive({0.3f, 0.4f});
    StepFrames(10);
    EXPECT_EQ(starts, 10);
    EXPECT_EQ(stops, 0);
    ASSERT_EQ(directions.size(), 10u);
    // The stick's y travels in the second component although the tractor moves along world z.
    EXPECT_EQ(directions.back(), Vec3(0.3f, 0.4f, 0.0f));
    EXPECT_NEAR(magnitudes.back(), 0.5f, 1e-6f);

    Drive({0.0f, 0.0f});
    StepFrames(7);
    EXPECT_EQ(starts, 10);
    EXPECT_EQ(stops, 7);
    // Resting frames report a zero direction and magnitude too, hence 10 + 7 = 17 magnitudes in
    // total.
    EXPECT_EQ(directions.back(), Vec3(0.0f));
    EXPECT_EQ(magnitudes.back(), 0.0f);
    EXPECT_EQ(magnitudes.size(), 17u);
}

TEST_F(DrivingTest, TheBotsStickRaisesTheDragEventsAFingerWould) {
    Tractor::Tractor& tractor = MakeDrivenTractor();
    std::vector<std::string> events;
    joystick->DragStartCallback.Add([&] { events.push_back("start"); });
    joystick->DragCallback.Add([&](Vec2 d) { events.push_back("drag " + std::to_string(d.x)); });
    joystick->ReleaseCallback.Add([&] { events.push_back("release"); });
    Drive({0.5f, 0.0f});
    Drive({0.5f, 0.0f});  // an unmoved finger raises nothing
    Drive({1.0f, 0.0f});
    StepFrames(1);
    Drive({0.0f, 0.0f});
    // The first Drive accounts for three entries: the press, a drag at zero, then the drag to 0.5.
    // Returning to zero gives a release with no final zero drag.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "drag 0.000000", "drag 0.500000", "drag 1.000000",
                                                "release"}));
    EXPECT_GT(tractor.CacheTransform().Position().x, 0.0f);
}

TEST_F(DrivingTest, DoesNothingBeforeInit) {
    Tractor::Tractor& tractor = MakeTractor();
    Drive({0.0f, 1.0f});
    StepFrames(5);
    EXPECT_EQ(tractor.CacheTransform().Position(), Vec3(0.0f));
    EXPECT_FALSE(tractor.IsMove());
    EXPECT_EQ(tractor.ContainedResourcesNumber(), 0);
}

TEST_F(DrivingTest, InitRunsOnce) {
    Tractor::Tractor& tractor = MakeDrivenTractor();
    // Listeners are attached to this object, so a second Init that replaced it would silently cut
    // them off.
    const auto hub = tractor.stateMachine;
    tractor.Init(nullptr);
    EXPECT_EQ(tractor.stateMachine, hub);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Tractor is already initialized."));
}

// What stands in front of the crusher.
enum class Obstacle { Tree, StoppingWall };

class ObstacleTest : public DrivingTest, public ::testing::WithParamInterface<Obstacle> {
protected:
    void MakeObstacle(const Vec3& position) {
        if (GetParam() == Obstacle::Tree) {
            // At most one hit lands per frame and the test steps 86 frames, so a stage of 1000
            // hits cannot fall and clear the way by itself.
            MakeTree(position, {1000});
            MakeLevelWorld();
            return;
        }
        Norix::SceneObject& wall = CreateObject("Wall");
        wall.GetTransform().SetPosition(position);
        wall.AddComponent<Norix::BoxCollider>()->SetSize(Vec3(4.0f, 2.0f, 0.4f));
        wall.AddComponent<Tractor::StoppingWall>();
    }
};

TEST_P(ObstacleTest, TurnsOnTheSpotWithoutAdvancingUntilTheCrusherTurnsAway) {
    Config().baseRotationSpeed = 0.25f;
    MakeObstacle(Vec3(0.0f, 0.5f, 3.1f));
    Tractor::Tractor& tractor = MakeDrivenTractor();
    // The stick is still at rest here, giving the crusher time to notice the obstacle before any
    // driving starts.
    StepFrames(3);
    ASSERT_FALSE(tractor.CanMove());

    Drive({0.0f, 1.0f});
    StepFrames(20);
    EXPECT_EQ(tractor.CacheTransform().Position(), Vec3(0.0f));
    // IsMove follows the stick and stays true while blocked; CanMove is the one that tells whether
    // the way is free.
    EXPECT_TRUE(tractor.IsMove());

    Drive({1.0f, 0.0f});
    StepFrames(3);
    EXPECT_EQ(tractor.CacheTransform().Position(), Vec3(0.0f));
    EXPECT_GT(Heading(tractor), 10.0f);  // turned where it stands
    StepFrames(60);
    EXPECT_TRUE(tractor.CanMove());
    // At 0.1 units per frame, passing 1.0 takes more than ten free frames out of the 60.
    EXPECT_GT(tractor.CacheTransform().Position().x, 1.0f);  // the crusher came free and it drove off
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleTest, ::testing::Values(Obstacle::Tree, Obstacle::StoppingWall),
                         [](const auto& info) {
                             // The returned text becomes the suffix of the test name, so it must
                             // be unique per value and hold no spaces or punctuation.
                             return info.param == Obstacle::Tree ? "Tree" : "StoppingWall";
                         });

}  // namespace
}  // namespace TractorTest
