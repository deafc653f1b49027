// Overlap queries: what they return, in which order, and that they see moves made since the last step.
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Norix;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Asks the world which colliders overlap a sphere or box and compares the names that come back, in
// order. `Names` turns the returned pointers into object names for these checks. Apart from result
// order and trigger filtering, the tests move, resize or disable colliders and query again without
// a step, so queries have to pick up pending changes themselves. The last test checks that doing
// so doesn't use up a move that the next step still has to report.
class OverlapQueryTest : public NorixTest::PhysicsFixture {
protected:
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) names.push_back(collider->GetSceneObject().Name());
        return names;
    }
};

TEST_F(OverlapQueryTest, SphereFindsOverlappingCollidersInEnableOrder) {
    AddSphere("far", Vec3(10.0f, 0.0f, 0.0f), 0.5f);
    AddBox("box", Vec3(1.2f, 0.0f, 0.0f), Vec3(1.0f));
    AddSphere("ball", Vec3(-1.0f, 0.0f, 0.0f), 0.5f);
    AddBox("station", Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f), true);
    // The order follows creation, not distance. "far" was created first but lies 10 away, and the
    // station drops out below because it is a trigger.
    EXPECT_THAT(Names(World().OverlapSphere(Vec3(0.0f), 1.0f)), ElementsAre("box", "ball", "station"));
    EXPECT_THAT(Names(World().OverlapSphere(Vec3(0.0f), 1.0f, QueryTriggers::Ignore)),
                ElementsAre("box", "ball"));
}

TEST_F(OverlapQueryTest, TurnedBoxReachesAlongItsDiagonal) {
    AddSphere("diagonal", Vec3(1.3f, 0.0f, 1.3f), 0.2f);
    AddSphere("side", Vec3(1.6f, 0.0f, 0.0f), 0.2f);
    const Vec3 half(2.0f, 0.5f, 0.25f);
    EXPECT_THAT(Names(World().OverlapBox(Vec3(0.0f), half)), ElementsAre("side"));
    // Turned by 45 degrees, the long axis points at "diagonal", about 1.84 away and within the
    // half length of 2. "side" is now about 1.13 off that axis, beyond the 0.25 half width plus
    // its 0.2 radius.
    EXPECT_THAT(Names(World().OverlapBox(Vec3(0.0f), half, QuatFromEuler(Vec3(0, -45, 0)))),
                ElementsAre("diagonal"));
}

TEST_F(OverlapQueryTest, SeesMovesDisablesAndShapeChangesWithoutAStep) {
    auto& ball = AddSphere("ball", Vec3(5.0f, 0.0f, 0.0f), 0.5f);
    StepFrames(1);
    EXPECT_THAT(World().OverlapSphere(Vec3(0.0f), 1.0f), IsEmpty());

    ball.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_THAT(Names(World().OverlapSphere(Vec3(0.0f), 1.0f)), ElementsAre("ball"));

    ball.SetRadius(0.01f);
    // At distance 1 with radius 0.01 the ball's nearest point is 0.99 away, outside the query's
    // 0.9.
    EXPECT_THAT(World().OverlapSphere(Vec3(0.0f), 0.9f), IsEmpty());

    // The radius is restored first, so only the disabling can explain the empty result.
    ball.SetRadius(0.5f);
    ball.SetEnabled(false);
    EXPECT_THAT(World().OverlapSphere(Vec3(0.0f), 1.0f), IsEmpty());
}

TEST_F(OverlapQueryTest, AQueryBeforeTheStepDoesNotHideTheMoveFromTriggerEvents) {
    auto& volume = AddBox("volume", Vec3(0.0f), Vec3(2.0f), true);
    auto& ball = AddSphere("ball", Vec3(5.0f, 0.0f, 0.0f), 0.5f);
    Record(volume.GetSceneObject());
    StepFrames(1);

    ball.GetTransform().SetPosition(Vec3(0.5f, 0.0f, 0.0f));
    // The result is ignored; the query is made so that the world has already seen the move when
    // the step runs.
    World().OverlapSphere(Vec3(0.0f), 1.0f);
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Enter ball"));
}

}  // namespace
