// When trigger enter, stay and exit fire, who hears them, and in which order.
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Norix;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Places colliders, steps the engine and compares the lines that recorders wrote with the expected
// callbacks. The pattern is to build the scene, attach recorders, step, check, then clear the
// shared events before the next change, so that each check sees only its own steps. Moves, flag
// changes and new shapes show up only once a step has run. Where a check lists lines, their order
// counts too, which pins down who hears first as well as what is heard.
class TriggerEventsTest : public NorixTest::PhysicsFixture {};

TEST_F(TriggerEventsTest, EnterOnFirstStepStayOnEveryLaterStepExitOnLeaving) {
    auto& volume = AddBox("volume", Vec3(0.0f), Vec3(2.0f), true);
    auto& crate = AddBox("crate", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f));
    Record(volume.GetSceneObject());
    Record(crate.GetSceneObject());
    StepFrames(1);
    EXPECT_THAT(events, IsEmpty());

    // The volume ends at x = 1. At 1.2 the crate's near side is at 0.7 and overlaps; at 1.6 it is
    // at 1.1 and has left.
    crate.GetTransform().SetPosition(Vec3(1.2f, 0.0f, 0.0f));
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Enter crate", "crate Enter volume"));

    events.clear();
    // Two steps give two rounds of Stay, and within each round both receivers are told before the
    // next begins.
    StepFrames(2);
    EXPECT_THAT(events, ElementsAre("volume Stay crate", "crate Stay volume", "volume Stay crate",
                                    "crate Stay volume"));

    events.clear();
    crate.GetTransform().SetPosition(Vec3(1.6f, 0.0f, 0.0f));
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Exit crate", "crate Exit volume"));

    events.clear();
    // Exit is reported once, so further steps apart stay silent.
    StepFrames(2);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(TriggerEventsTest, StayIsReportedOnEveryFixedStepOfAFrame) {
    auto& volume = AddSphere("volume", Vec3(0.0f), 1.0f, true);
    AddSphere("ball", Vec3(0.5f, 0.0f, 0.0f), 0.5f);
    Record(volume.GetSceneObject());
    StepFrames(1);
    // Drops the Enter of the first step, leaving only what the long frame reports.
    events.clear();

    // Each step covers 0.02 s. Stay counts fixed steps and not frames, so one frame gives three
    // lines.
    StepFrames(1, 0.06f);  // three fixed steps
    EXPECT_THAT(events, ElementsAre("volume Stay ball", "volume Stay ball", "volume Stay ball"));
}

// Only the first object records, so the case with the flag on the second also shows that an object
// without a trigger of its own hears the contact.
TEST_F(TriggerEventsTest, OnlyPairsWithATriggerReport) {
    struct Case {
        bool firstIsTrigger;
        bool secondIsTrigger;
        bool reports;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, true}}) {
        events.clear();
        auto& first = AddBox("first", Vec3(0.0f), Vec3(1.0f), c.firstIsTrigger);
        auto& second = AddBox("second", Vec3(0.5f, 0.0f, 0.0f), Vec3(1.0f), c.secondIsTrigger);
        Record(first.GetSceneObject());
        StepFrames(1);
        EXPECT_EQ(!events.empty(), c.reports) << c.firstIsTrigger << " " << c.secondIsTrigger;
        // Every case uses the same places, so the old pair has to go before the next one is made.
        Destroy(&first.GetSceneObject());
        Destroy(&second.GetSceneObject());
    }
}

// Receivers on one object hear in the order they were added, and the station comes first because
// its collider was made first. The shape in a line belongs to the other collider, not the
// receiver's own.
TEST_F(TriggerEventsTest, EveryComponentOfBothObjectsHearsTheOtherCollider) {
    auto& volume = AddBox("station", Vec3(0.0f), Vec3(4.0f), true);
    auto& crate = AddSphere("trunk", Vec3(1.0f, 0.0f, 0.0f), 0.5f);
    Record(volume.GetSceneObject(), "station.a");
    Record(volume.GetSceneObject(), "station.b").showShape = true;
    Record(crate.GetSceneObject(), "trunk.a").showShape = true;
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("station.a Enter trunk", "station.b Enter trunk/SphereCollider",
                                    "trunk.a Enter station/BoxCollider"));
}

TEST_F(TriggerEventsTest, TwoCollidersOfOneObjectGiveTwoEntersAndTwoExits) {
    auto& volume = AddBox("miner", Vec3(0.0f), Vec3(2.0f), true);
    auto& tree = AddBox("tree", Vec3(10.0f, 0.0f, 0.0f), Vec3(1.0f));
    // The sphere shares the tree's object with the box, so one move brings both into the volume
    // and each makes a contact of its own.
    tree.GetSceneObject().AddComponent<SphereCollider>()->SetRadius(0.5f);
    Record(volume.GetSceneObject()).showShape = true;
    StepFrames(1);

    tree.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("miner Enter tree/BoxCollider", "miner Enter tree/SphereCollider"));

    events.clear();
    tree.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("miner Exit tree/BoxCollider", "miner Exit tree/SphereCollider"));
}

// Two of the three colliders are triggers, so every pair among them would report if sharing an
// object did not rule it out.
TEST_F(TriggerEventsTest, CollidersOfTheSameObjectIgnoreEachOther) {
    auto& volume = AddBox("tractor", Vec3(0.0f), Vec3(2.0f), true);
    volume.GetSceneObject().AddComponent<SphereCollider>()->SetTrigger(true);
    volume.GetSceneObject().AddComponent<BoxCollider>();
    Record(volume.GetSceneObject());
    StepFrames(3);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(TriggerEventsTest, EventsFollowTheOrderThePairsWereMade) {
    auto& volume = AddBox("volume", Vec3(20.0f, 0.0f, 0.0f), Vec3(10.0f), true);
    // Made in this order, far from the origin so the tree's layout differs from the naming.
    Record(AddSphere("c", Vec3(3.0f, 0.0f, 0.0f), 0.5f).GetSceneObject());
    Record(AddSphere("a", Vec3(-3.0f, 0.0f, 0.0f), 0.5f).GetSceneObject());
    Record(AddSphere("b", Vec3(0.0f), 0.5f).GetSceneObject());
    StepFrames(1);
    EXPECT_THAT(events, IsEmpty());

    // The volume now spans -5 to 5 and takes in all three spheres within a single step. Their
    // order must then follow creation (c, a, b), neither name nor position, and hold for the Stay
    // round as well.
    volume.GetTransform().SetPosition(Vec3(0.0f));
    StepFrames(2);
    EXPECT_THAT(events, ElementsAre("c Enter volume", "a Enter volume", "b Enter volume", "c Stay volume",
                                    "a Stay volume", "b Stay volume"));
}

// The recorders are attached in the opposite order to the colliders, so the result shows that the
// colliders decide.
TEST_F(TriggerEventsTest, TheObjectWhoseColliderWasEnabledFirstHearsFirst) {
    auto& ball = AddSphere("ball", Vec3(0.0f), 0.5f);
    auto& volume = AddBox("volume", Vec3(0.0f), Vec3(2.0f), true);
    Record(volume.GetSceneObject());
    Record(ball.GetSceneObject());
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("ball Enter volume", "volume Enter ball"));
}

TEST_F(TriggerEventsTest, TurningTheTriggerFlagOffEndsTheContactAndOnStartsIt) {
    auto& volume = AddBox("volume", Vec3(0.0f), Vec3(2.0f), true);
    AddBox("crate", Vec3(0.5f, 0.0f, 0.0f), Vec3(1.0f));
    Record(volume.GetSceneObject());
    StepFrames(1);
    events.clear();

    // The shapes still overlap, but the pair has no trigger left. The second step shows that the
    // Exit is not repeated.
    volume.SetTrigger(false);
    StepFrames(2);
    EXPECT_THAT(events, ElementsAre("volume Exit crate"));

    events.clear();
    volume.SetTrigger(true);
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Enter crate"));
}

TEST_F(TriggerEventsTest, ShapeChangesTakeEffectOnTheNextStep) {
    auto& volume = AddSphere("volume", Vec3(0.0f), 0.5f, true);
    AddSphere("ball", Vec3(3.0f, 0.0f, 0.0f), 0.5f);
    Record(volume.GetSceneObject());
    StepFrames(1);

    // The ball's near side is at x = 2.5, so a radius of 2.6 just reaches it. Moving the centre to
    // -1 afterwards pulls the reach back to 1.6.
    volume.SetRadius(2.6f);
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Enter ball"));

    events.clear();
    volume.SetCenter(Vec3(-1.0f, 0.0f, 0.0f));
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Exit ball"));
}

TEST_F(TriggerEventsTest, MovingAParentMovesTheChildsCollider) {
    auto& rig = CreateObject("tractor");
    auto& body = CreateObject("body", &rig.GetTransform());
    body.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 2.0f));
    body.AddComponent<BoxCollider>()->SetTrigger(true);
    Record(body);
    AddSphere("trunk", Vec3(10.0f, 0.0f, 2.0f), 0.3f);
    StepFrames(1);

    // Only the parent moves. The body's local offset carries it to (10, 0, 2), right onto the
    // trunk.
    rig.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("body Enter trunk"));
}

}  // namespace
