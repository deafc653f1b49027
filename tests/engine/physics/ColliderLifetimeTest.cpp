// Switching colliders off, destroying them and changing the scene from inside trigger callbacks.
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Norix;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs `onEnter` from its trigger enter callback.
class EnterAction : public Component {
public:
    // Called without a check, so it must be set before the first enter event arrives; an empty
    // `std::function` throws when called.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override { onEnter(other); }
};

// Starts each test with a contact already under way, so what follows shows up as Stay, as a fresh
// Enter, or as silence. The volume spans -2 to 2 and the crate lies inside it. Within a pair, the
// collider enabled earlier hears first, which is why the volume leads in most expected lists. On
// one object the components hear in the order they were added, and several tests place an
// `EnterAction` between two recorders to use that.
class ColliderLifetimeTest : public NorixTest::PhysicsFixture {
protected:
    // A trigger volume with a crate inside it, both recorded, past their enter step.
    void SetUp() override {
        PhysicsFixture::SetUp();
        volume = &AddBox("volume", Vec3(0.0f), Vec3(4.0f), true);
        crate = &AddBox("crate", Vec3(0.5f, 0.0f, 0.0f), Vec3(1.0f));
        Record(volume->GetSceneObject());
        Record(crate->GetSceneObject());
        // This step delivers the Enter events of the starting contact; clearing the list keeps
        // them out of the tests.
        StepFrames(1);
        events.clear();
    }

    // Plain pointers to components that live in the scene; a test that destroys one must not use
    // its pointer afterwards.
    BoxCollider* volume = nullptr;
    BoxCollider* crate = nullptr;
};

TEST_F(ColliderLifetimeTest, SwitchingEitherColliderOffInsideGivesNoExit) {
    crate->SetEnabled(false);
    // Two steps rather than one, so that an exit delivered late would be caught too.
    StepFrames(2);
    EXPECT_THAT(events, IsEmpty());
    crate->SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Enter crate", "crate Enter volume"));

    events.clear();
    volume->SetEnabled(false);
    StepFrames(2);
    EXPECT_THAT(events, IsEmpty());
    volume->SetEnabled(true);
    StepFrames(1);
    // The volume is now the later enabled of the two, so the crate hears first.
    EXPECT_THAT(events, ElementsAre("crate Enter volume", "volume Enter crate"));
}

TEST_F(ColliderLifetimeTest, DeactivatingTheObjectInsideGivesNoExitAndReactivatingEntersAgain) {
    crate->GetSceneObject().SetActive(false);
    StepFrames(2);
    EXPECT_THAT(events, IsEmpty());

    crate->GetSceneObject().SetActive(true);
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Enter crate", "crate Enter volume"));
}

TEST_F(ColliderLifetimeTest, DestroyingTheColliderOrItsObjectInsideGivesNoExit) {
    Destroy(crate);
    StepFrames(2);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(World().ColliderCount(), 1u);

    // The crate is gone, so a ball takes its place to try the other case, destroying the whole
    // object. It has no recorder, but the volume's would show an exit.
    auto& ball = AddSphere("ball", Vec3(0.0f), 0.5f);
    StepFrames(1);
    events.clear();
    Destroy(&ball.GetSceneObject());
    StepFrames(2);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(World().ColliderCount(), 1u);
}

// No step falls between the two calls, yet the contact counts as new: switching off forgets it at
// once, so the next step gives Enter rather than Stay.
TEST_F(ColliderLifetimeTest, SwitchingOffAndOnBetweenStepsEntersAgain) {
    crate->SetEnabled(false);
    crate->SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Enter crate", "crate Enter volume"));
}

TEST_F(ColliderLifetimeTest, DisabledComponentsStillHearTriggerEvents) {
    // This disables the recorder, not the collider, so the pair stays in contact and the crate's
    // side is still reported.
    crate->GetSceneObject().GetComponent<NorixTest::TriggerRecorder>()->SetEnabled(false);
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Stay crate", "crate Stay volume"));
}

TEST_F(ColliderLifetimeTest, SwitchingTheOtherColliderOffFromEnterSilencesTheRestOfThePair) {
    // As a store does when it takes an item in: the item's collider goes off inside the enter callback.
    auto& trunk = AddSphere("trunk", Vec3(30.0f, 0.0f, 0.0f), 0.5f);
    Record(trunk.GetSceneObject());
    // Added after the first recorder and before "volume.after", so one recorder hears an Enter
    // before this action runs and the other would hear it afterwards.
    volume->GetSceneObject().AddComponent<EnterAction>()->onEnter = [](Collider& other) {
        if (other.GetSceneObject().Name() == "trunk") other.SetEnabled(false);
    };
    Record(volume->GetSceneObject(), "volume.after");
    StepFrames(1);
    events.clear();

    trunk.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    // In the first step "volume" hears the trunk enter, then the action switches the trunk off, so
    // neither "volume.after" nor the trunk hears of it. The second step shows that no late Enter
    // or Exit follows.
    StepFrames(2);
    EXPECT_THAT(events, ElementsAre("volume Stay crate", "volume.after Stay crate", "crate Stay volume",
                                    "volume Enter trunk", "volume Stay crate", "volume.after Stay crate",
                                    "crate Stay volume"));
}

TEST_F(ColliderLifetimeTest, DestroyingAnObjectFromACallbackSkipsItsPendingEvents) {
    auto& first = AddSphere("first", Vec3(30.0f, 0.0f, 0.0f), 0.5f);
    auto& second = AddSphere("second", Vec3(30.0f, 0.0f, 0.0f), 0.5f);
    Record(first.GetSceneObject());
    Record(second.GetSceneObject());
    // `first` is already recorded, so its own Enter is noted before this action destroys `second`,
    // whose pair with the volume comes later in the same step.
    first.GetSceneObject().AddComponent<EnterAction>()->onEnter = [&second](Collider&) {
        Destroy(&second.GetSceneObject());
    };
    StepFrames(1);  // first and second overlap each other but neither is a trigger
    events.clear();

    first.GetTransform().SetPosition(Vec3(0.0f));
    second.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    StepFrames(2);
    EXPECT_THAT(events, ElementsAre("volume Stay crate", "crate Stay volume", "volume Enter first",
                                    "first Enter volume", "volume Stay crate", "crate Stay volume",
                                    "volume Stay first", "first Stay volume"));
}

TEST_F(ColliderLifetimeTest, AReceiverThatDestroysItselfStopsHearing) {
    // The volume destroys itself while its Enter is being delivered. "volume.after" and the ball
    // are still waiting for that contact and must hear nothing.
    volume->GetSceneObject().AddComponent<EnterAction>()->onEnter = [this](Collider&) {
        Destroy(&volume->GetSceneObject());
    };
    Record(volume->GetSceneObject(), "volume.after");
    auto& ball = AddSphere("ball", Vec3(0.0f), 0.5f);
    Record(ball.GetSceneObject());
    StepFrames(2);
    EXPECT_THAT(events, ElementsAre("volume Stay crate", "volume.after Stay crate", "crate Stay volume",
                                    "volume Enter ball"));
    // The crate and the ball remain; neither is a trigger, so the second step adds no events
    // although they overlap.
    EXPECT_EQ(World().ColliderCount(), 2u);
}

TEST_F(ColliderLifetimeTest, CollidersMadeInACallbackJoinOnTheNextStep) {
    volume->GetSceneObject().AddComponent<EnterAction>()->onEnter = [this](Collider& other) {
        // The spawned sphere enters the volume one step later and runs this callback again;
        // without the name check each arrival would create another.
        if (other.GetSceneObject().Name() != "ball") return;
        Record(AddSphere("spawned", Vec3(-1.0f, 0.0f, 0.0f), 0.5f).GetSceneObject());
    };
    AddSphere("ball", Vec3(0.0f), 0.5f);
    StepFrames(1);
    // The new sphere already lies inside the volume, but the step in progress doesn't report it.
    EXPECT_THAT(events, ElementsAre("volume Stay crate", "crate Stay volume", "volume Enter ball"));

    events.clear();
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("volume Stay crate", "crate Stay volume", "volume Stay ball",
                                    "volume Enter spawned", "spawned Enter volume"));
}

TEST_F(ColliderLifetimeTest, AThrowingCallbackIsLoggedAndTheOthersStillHear) {
    volume->GetSceneObject().AddComponent<EnterAction>()->onEnter = [](Collider&) {
        // The exception must stop at this one component: it is logged, and "volume.after" still
        // gets the same Enter in the same step.
        throw std::runtime_error("callback failed");
    };
    Record(volume->GetSceneObject(), "volume.after");
    AddSphere("ball", Vec3(0.0f), 0.5f);
    StepFrames(1);
    EXPECT_TRUE(Logs().Contains(LogLevel::Exception, "callback failed"));
    EXPECT_THAT(events, ElementsAre("volume Stay crate", "volume.after Stay crate", "crate Stay volume",
                                    "volume Enter ball", "volume.after Enter ball"));
}

}  // namespace
