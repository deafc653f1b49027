// The completion: arming on entry while moving, starting when the tractor stops, the unloading at the
// completion's pace, the barrier's explosion and the drive through the tunnel, in that order on the manual
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "game/state/CameraBase.h"
#include "game/stations/Blockage.h"
#include "game/stations/CompleteSceneConfig.h"
#include "game/stations/CompleteTrigger.h"
#include "tests/game/state/SteadySounds.h"
#include "tests/game/stations/StationsFixture.h"

namespace StationsTest {
namespace {

using Norix::Vec3;

// Plays the end of a level on a stepped clock and checks it through a log of timed notes. A test
// makes the tractor, then the level end, because the camera there follows the tractor; it then
// drives in, releases the joystick and steps time. The trigger's callbacks note "start" and
// "complete" in the same log as the body and coin notes, so Texts gives the order of events and
// TimeOf the waits between them. The configs and the explosion template belong to the fixture, and
// the trigger only borrows them.
constexpr float kStartLifetime = 0.8f;      // the explosion template's wait before the unloading
// Has to agree with the "duration" in the template text of SetUp, as kStartLifetime has to agree
// with its "startLifetime"; the expected times are worked out from these constants.
constexpr float kExplosionDuration = 0.6f;  // the interval before the drive
constexpr float kMovementTime = 2.0f;       // both drives together
constexpr float kDroppingArea = 3.0f;
const Vec3 kBarrier(0.0f, 0.0f, 10.0f);

class CompleteTriggerTest : public StationsFixture {
protected:
    void SetUp() override {
        StationsFixture::SetUp();
        // The waits between trunks start at 0.3 and shrink by 0.05 each time down to 0.1: 0.3,
        // 0.25, 0.2, 0.15, 0.1. The scene config is given a plain pointer to this object, so it is
        // made first.
        pace_ = std::make_unique<Tractor::PaymentConfig>(0.3f, 0.05f, 0.1f);
        config_ = std::make_unique<Tractor::CompleteSceneConfig>(4.0f, kDroppingArea, 0.4f, 0.8f,
                                                                 kMovementTime, pace_.get());
        UseExplosion(
            R"({"id": "explosion", "name": "Explosion", "components": [{"type": "Norix.ParticleSystem",
            "fields": {"main": {"duration": 0.6, "startLifetime": 0.8, "looping": false}}}]})");
    }

    // The explosion template the next MakeLevelEnd gives its trigger.
    void UseExplosion(const char* text) {
        // Replacing the template destroys the one before it, and a trigger holds a plain pointer
        // to its template. A test that wants another explosion must therefore call this before
        // MakeLevelEnd.
        explosion_ = Norix::Template::FromText("templates/test_explosion.json", text);
    }

    // The barrier (a Blockage parent with six blocks in two rows), the shop, the camera following the tractor
    // and the trigger, which finds them when it is enabled.
    Tractor::CompleteTrigger& MakeLevelEnd() {
        Norix::SceneObject& barrier = CreateObject("Barrier");
        barrier.GetTransform().SetPosition(kBarrier);
        barrier.AddComponent<Tractor::Blockage>();
        for (int i = 0; i < 6; ++i) {
            Norix::SceneObject& block = CreateObject("Block", &barrier.GetTransform());
            // Columns at x = -1, 0 and 1, and rows at y = 0.5 and 1.5, since i / 3 is an integer
            // division. Block 4, for example, sits at x = 0, y = 1.5.
            block.GetTransform().SetLocalPosition(Vec3(static_cast<float>(i % 3 - 1), 0.5f + (i / 3), 0.0f));
            blocks.push_back(&block.GetTransform());
        }
        // The parent is blown away like its blocks, so it joins the list as the last entry, after
        // the six children.
        blocks.push_back(&barrier.GetTransform());
        MakeShop(Tractor::PaymentConfig::Defaults(), Vec3(20.0f, 0.0f, 0.0f));
        camera = CreateObject("Camera").AddComponent<Tractor::CameraBase>();
        camera->StartFollowTo(&tractor->CacheTransform());
        // The trigger comes last, since it looks for the barrier, the shop and the camera when it
        // is enabled, which needs them to exist by then.
        Norix::SceneObject& object = CreateObject("CompleteTrigger");
        object.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 4.0f));
        auto* trigger = object.AddComponent<Tractor::CompleteTrigger>();
        trigger->explosionVfxTemplate = explosion_.get();
        trigger->completeSceneConfig = config_.get();
        trigger->StartCompleteSceneCallback.Add([this] { Note("start"); });
        trigger->LevelCompleteCallback.Add([this] { Note("complete"); });
        return *trigger;
    }

    // The tractor drives for a frame, its body enters the trigger, and it keeps driving for `frames` more.
    void EnterWhileDriving(Tractor::CompleteTrigger& trigger, int frames = 0) {
        // The frame between Drive and Interact lets the tractor pick up the joystick's input,
        // because entering arms the completion only while the tractor moves. Interact is called
        // directly, so no collision is needed.
        Drive();
        StepFrames(1);
        trigger.Interact(*tractor);
        StepFrames(frames);
    }

    std::vector<Norix::Transform*> blocks;
    Tractor::CameraBase* camera = nullptr;

private:
    std::unique_ptr<Tractor::PaymentConfig> pace_;
    std::unique_ptr<Tractor::CompleteSceneConfig> config_;
    std::unique_ptr<Norix::Template> explosion_;
};

TEST_F(CompleteTriggerTest, StoppingInsideSellsTheBodyThenBlowsTheBarrierAndDrivesThroughTheTunnel) {
    MakeTractor({1, 2, 3, 4, 5});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger, 3);
    Release();
    StepSeconds(8.0f);

    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"start", "body 4", "coins +5", "body 3", "coins +4", "body 2",
                                        "coins +3", "body 1", "coins +2", "body 0", "coins +1", "complete"}));
    // Counted from the start, the bodies leave at 0.8, 1.1, 1.35, 1.55 and 1.7 seconds. Times are
    // allowed a frame of slack because things happen on whole frames.
    const double start = TimeOf("start");
    EXPECT_NEAR(TimeOf("body 4") - start, kStartLifetime, kFrame);
    // One trunk per cooldown of the completion's pace (0.3, 0.25, 0.2, 0.15), each paid when its throw ends.
    const double waits[] = {0.3, 0.25, 0.2, 0.15};
    double previous = TimeOf("body 4");
    for (int i = 0; i < 4; ++i) {
        // With i = 0 this is "body 3", the second trunk to leave, and its payment is "coins +4":
        // trunks leave from the end of the list, so the one worth 5 went first.
        const double next = TimeOf("body " + std::to_string(3 - i));
        EXPECT_NEAR(next - previous, waits[i], kFrame) << "wait " << i;
        EXPECT_NEAR(TimeOf("coins +" + std::to_string(4 - i)) - next,
                    Tractor::CompleteTrigger::kThrowDuration, kFrame);
        previous = next;
    }
    // The five trunks are worth 1 + 2 + 3 + 4 + 5.
    EXPECT_EQ(hub->CurrentCoinsAmount(), 15);
    for (const auto& object : trunkObjects)
        EXPECT_FALSE(object) << "a thrown trunk is gone once paid for";
    // The body is found empty one wait (0.1) after the last trunk; the explosion lasts its duration; the
    // drive is two turns and the two legs.
    const double expectedEnd = TimeOf("body 0") + 0.1 + kExplosionDuration +
                               2 * Tractor::CompleteSceneController::kTurnDuration + kMovementTime;
    // Several waits follow one another here and each can end up to a frame late, hence the wider
    // tolerance. With the last trunk leaving at 1.7, the blast is due at 1.8 and the drive at 2.4.
    EXPECT_NEAR(TimeOf("complete"), expectedEnd, 2 * kFrame);
}

TEST_F(CompleteTriggerTest, TheStartTakesTheCameraAndTheJoystickAwayAndEndsAtTheExitFacingIt) {
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger);
    Release();
    StepFrames(1);

    ASSERT_TRUE(trigger.HasStarted());
    EXPECT_EQ(camera->CurrentFollowTarget(), nullptr);
    EXPECT_FALSE(joystick->GetSceneObject().ActiveSelf());
    StepSeconds(5.0f);

    ASSERT_EQ(Texts().back(), "complete");
    const Norix::Transform& body = tractor->CacheTransform();
    // The barrier stands at z = 10, so the drive ends at z = 25, beyond the tunnel.
    EXPECT_NEAR(glm::distance(body.Position(), kBarrier + Vec3(0.0f, 0.0f, 15.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(body.Forward().z, 1.0f, 1e-4f);
    // The explosion was made under the trigger, two units past the barrier's parent.
    Norix::Transform* explosion = trigger.GetTransform().Find("Explosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_NEAR(glm::distance(explosion->Position(), kBarrier + Vec3(0.0f, 0.0f, 2.0f)), 0.0f, 1e-4f);
}

TEST_F(CompleteTriggerTest, WithAnEmptyBodyTheBarrierBlowsRightAfterTheFirstWait) {
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger);
    Release();
    StepFrames(1);
    const Vec3 before = blocks[0]->Position();

    // The start has happened in the frame just stepped. This stops two frames short of the blast,
    // and the three frames stepped later end one frame past it, so the blast is pinned to a narrow
    // window from both sides.
    StepSeconds(kStartLifetime - 2 * kFrame);
    EXPECT_EQ(trigger.GetTransform().Find("Explosion"), nullptr);
    EXPECT_EQ(blocks[0]->Position(), before);
    StepSeconds(3 * kFrame);
    EXPECT_NE(trigger.GetTransform().Find("Explosion"), nullptr);
    EXPECT_NE(blocks[0]->Position(), before);
}

TEST_F(CompleteTriggerTest, TheBlastPlaysEveryPartOfTheExplosionAndJoltsTheCamera) {
    // With playOnAwake off on both systems, neither starts by itself, so finding them playing
    // shows that the trigger started the child as well as the root. The child's longer
    // startLifetime of 1.5 must not delay the blast, which follows the root's 0.8.
    UseExplosion(R"({"name": "Explosion", "components": [{"type": "Norix.ParticleSystem",
        "fields": {"main": {"duration": 0.6, "startLifetime": 0.8, "looping": false, "playOnAwake": false}}}],
        "children": [{"name": "Dust", "components": [{"type": "Norix.ParticleSystem",
            "fields": {"main": {"duration": 0.6, "startLifetime": 1.5, "looping": false, "playOnAwake": false}}}]}]})");
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger);
    Release();
    StepFrames(1);
    StepSeconds(kStartLifetime - 2 * kFrame);
    EXPECT_FALSE(camera->IsShaking()) << "jolted before the blast";

    StepSeconds(3 * kFrame);

    std::vector<Norix::ParticleSystem*> systems;
    trigger.GetTransform().Find("Explosion")->GetSceneObject().GetComponentsInChildren(systems);
    ASSERT_EQ(systems.size(), 2u);
    for (const Norix::ParticleSystem* system : systems)
        EXPECT_TRUE(system->IsPlaying()) << system->GetSceneObject().Name();
    EXPECT_TRUE(camera->IsShaking());
    // Taken in the middle of the jolt. The camera stopped following at the start, so the tractor's
    // drive is not what moves it afterwards.
    const Vec3 shaken = camera->Position();
    StepSeconds(1.0f);
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_NE(camera->Position(), shaken);
}

TEST_F(CompleteTriggerTest, TheBlastSoundsItsExplosionInTheFrameItGoesOff) {
    NorixTest::SoundRecording recording(GetEngine(), DataDir());
    const Tractor::SoundCue& explosion = SoundTest::SteadySounds(GetEngine()).explosion;
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger);
    Release();
    long blast = -1;
    // Steps one frame at a time and stops at the first one that leaves the camera shaking. The
    // count taken before the step is the index of that frame's first sample, which is where the
    // explosion must begin. The limit of 100 frames keeps a blast that never comes from hanging
    // the test.
    for (int frame = 0; frame < 100 && blast < 0; ++frame) {
        const std::size_t heard = recording.Heard();
        StepFrames(1);
        if (camera->IsShaking())
            blast = static_cast<long>(heard);
    }
    ASSERT_GE(blast, 0) << "the barrier never blew";
    // Lets some of the explosion into the recording, so there is something for StartOf to match.
    StepFrames(5);

    EXPECT_TRUE(recording.SilentBetween(0, static_cast<std::size_t>(blast)));
    EXPECT_EQ(recording.StartOf(explosion.name, explosion.volume), blast);
}

TEST_F(CompleteTriggerTest, BlocksTumbleInTheAirAndLandFlatOnAFace) {
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger);
    Release();
    // This falls 0.2 seconds into the flight, when the blocks are still in the air.
    StepSeconds(kStartLifetime + 0.2f);
    float turned = 0.0f;
    for (const Norix::Transform* block : blocks)
        turned = std::max(turned, Norix::Angle(block->Rotation(), Norix::Quat(1.0f, 0.0f, 0.0f, 0.0f)));
    // The angle is measured from no rotation, which is how the blocks are made. The largest one
    // counts, so a block that happens to turn slowly does not fail the test.
    EXPECT_GT(turned, 20.0f) << "no block turns in flight";

    StepSeconds(1.0f);  // past the longest flight
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // A face down: one of the block's axes stands vertical, the other two lie flat.
        const float vertical =
            std::abs(blocks[i]->Forward().y) + std::abs(blocks[i]->Right().y) + std::abs(blocks[i]->Up().y);
        // Resting on a face gives 1 + 0 + 0 = 1; balanced on an edge at 45 degrees it would be
        // 0.707 + 0.707 = 1.414.
        EXPECT_NEAR(vertical, 1.0f, 1e-3f) << "block " << i << " rests on an edge";
    }
}

// The literals join into one message. The path in it is the name UseExplosion gives its template,
// so the two must change together.
constexpr const char* kNoParticleSystem =
    "Explosion template \"templates/test_explosion.json\" has no Norix.ParticleSystem; the unloading starts "
    "at "
    "once.";

struct ExplosionCase {
    const char* name;
    const char* text;  // the explosion template
    float wait;        // from the start to the first trunk's leaving
    bool warns;        // kNoParticleSystem
};

class CompleteTriggerExplosion : public CompleteTriggerTest,
                                 public ::testing::WithParamInterface<ExplosionCase> {};

// The template's root has no particle system in either case. In the first, Sparks comes before
// Smoke, so the wait is 0.5 and not 0.9; in the second no system is found, so the unloading begins
// at once and a warning says why.
TEST_P(CompleteTriggerExplosion, TheUnloadingWaitsForTheExplosionsFirstParticleSystemsStartLifetime) {
    const ExplosionCase& c = GetParam();
    UseExplosion(c.text);
    MakeTractor({1, 2});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger);
    Release();
    StepFrames(1);
    ASSERT_TRUE(trigger.HasStarted());
    // Looking into the template woke nothing and left nothing behind.
    EXPECT_EQ(GetEngine().FindFirstComponent<Norix::ParticleSystem>(true), nullptr);
    StepSeconds(1.0f);

    // "body 1" marks the first of the two trunks leaving, which is the moment the wait ends.
    EXPECT_NEAR(TimeOf("body 1") - TimeOf("start"), c.wait, kFrame);
    // Compared in both directions, so a warning for a usable template fails too.
    EXPECT_EQ(Logs().Contains(Norix::LogLevel::Warning, kNoParticleSystem), c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, CompleteTriggerExplosion,
    ::testing::Values(ExplosionCase{"OnAChild",
                                    R"({"name": "Explosion", "children": [
                          {"name": "Sparks", "components": [{"type": "Norix.ParticleSystem",
                           "fields": {"main": {"startLifetime": 0.5}}}]},
                          {"name": "Smoke", "components": [{"type": "Norix.ParticleSystem",
                           "fields": {"main": {"startLifetime": 0.9}}}]}]})",
                                    0.5f, false},
                      ExplosionCase{"Missing", R"({"name": "Explosion", "children": [{"name": "Smoke"}]})",
                                    0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Flight times are random: several seeds make the barrier's parent land before, between and after its blocks.
class CompleteTriggerBlocks : public CompleteTriggerTest,
                              public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(CompleteTriggerBlocks, EveryBlockLandsAtHalfAUnitWithinTheDroppingArea) {
    // Seeded before the level end is built, so that each run repeats the same flights.
    GetEngine().GetRandom().Seed(GetParam());
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    std::vector<Vec3> starts;
    for (const Norix::Transform* block : blocks)
        starts.push_back(block->Position());
    EnterWhileDriving(trigger);
    Release();
    StepSeconds(kStartLifetime + 1.0f);  // past the longest flight

    ASSERT_EQ(blocks.size(), 7u);  // six blocks and their parent
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Vec3 landed = blocks[i]->Position();
        // Positions are in world space, and the parent carries its children along as it flies. A
        // block must end at 0.5 whether it began at 0.5 or 1.5, and so must the parent, which
        // began at 0.
        EXPECT_FLOAT_EQ(landed.y, 0.5f) << "block " << i;
        // Measures the way along the ground alone; the drop in height does not count towards the
        // dropping area.
        EXPECT_LE(std::hypot(landed.x - starts[i].x, landed.z - starts[i].z), kDroppingArea + 1e-4f)
            << "block " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Completion, CompleteTriggerBlocks, ::testing::Values(1u, 2u, 3u, 4u));

struct ArmingCase {
    const char* name;
    bool moving;  // the tractor moves when its body enters
    bool leaves;  // the body leaves again before the tractor stops
    bool starts;  // the completion begins
};

class CompleteTriggerArming : public CompleteTriggerTest, public ::testing::WithParamInterface<ArmingCase> {};

// Each case changes one condition: moving on entry and staying starts the completion, while
// entering at a standstill or leaving before the stop does not.
TEST_P(CompleteTriggerArming, OnlyAStopAfterEnteringWhileMovingStartsTheCompletion) {
    const ArmingCase& c = GetParam();
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    if (c.moving)
        Drive();
    StepFrames(1);
    trigger.Interact(*tractor);
    if (c.leaves)
        trigger.EndInteraction();
    Release();
    StepFrames(5);

    EXPECT_EQ(trigger.HasStarted(), c.starts);
    // Relies on TimeOf giving a negative time for a note that was never made, so the callback is
    // checked as well as the trigger's own flag.
    EXPECT_EQ(TimeOf("start") >= 0.0, c.starts);
}

INSTANTIATE_TEST_SUITE_P(Completion, CompleteTriggerArming,
                         ::testing::Values(ArmingCase{"EnteredMovingThenStopped", true, false, true},
                                           ArmingCase{"EnteredStanding", false, false, false},
                                           ArmingCase{"LeftBeforeStopping", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompleteTriggerTest, EnteringAgainWhileMovingArmsTheStartAgain) {
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger);
    // Leaving takes back the arming from the first entry, so the start seen at the end must come
    // from the second one.
    trigger.EndInteraction();
    StepFrames(2);
    EnterWhileDriving(trigger);
    Release();
    StepFrames(2);
    EXPECT_TRUE(trigger.HasStarted());
}

TEST_F(CompleteTriggerTest, StoppingInsideASecondTimeAfterTheStartChangesNothing) {
    MakeTractor({});
    Tractor::CompleteTrigger& trigger = MakeLevelEnd();
    EnterWhileDriving(trigger);
    Release();
    StepFrames(2);
    // A late report of the body (or a second stop) must not begin another completion.
    EnterWhileDriving(trigger);
    trigger.EndInteraction();
    Release();
    // Long enough for the first completion to finish, and for a second one to show itself in the
    // log.
    StepSeconds(6.0f);

    int starts = 0, completes = 0;
    for (const std::string& text : Texts()) {
        // The comparison gives 0 or 1, so each sum counts the matching notes.
        starts += text == "start";
        completes += text == "complete";
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace StationsTest
