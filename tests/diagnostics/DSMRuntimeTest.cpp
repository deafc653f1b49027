// The hidden monitor switch: frames with enough fingers on the screen count towards the limit, whatever comes
// between them; F3 flips it on the desktop; a missing monitor is warned about; the switch outlives level
// loads.
#include <gtest/gtest.h>

#include "diagnostics/DSMRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "tests/support/EngineFixture.h"

namespace DiagnosticsTest {
namespace {

class DSMRuntimeTest : public NorixTest::EngineFixture {
protected:
    // Small enough for a test to step up to the limit frame by frame and look at the count just
    // before it.
    static constexpr int kLimit = 5;

    void SetUp() override {
        EngineFixture::SetUp();
        Norix::SceneObject& object = CreateObject("DSM");
        dsm_ = object.AddComponent<DSM::DSMRuntime>();
        dsm_->limitTouches = kLimit;
        // The monitor is a child of the switch's object, so it goes with its parent into the
        // persistent scene. It starts hidden, in step with a switch that is off.
        monitor_ = &CreateObject("Monitor", &object.GetTransform());
        monitor_->SetActive(false);
        dsm_->DSMObject = monitor_;
    }

    Norix::Input& GetInput() { return GetEngine().GetSubsystem<Norix::Input>(); }
    // Holds exactly `fingers` fingers down (from the next frame) at separate points.
    void Hold(int fingers) {
        // Every one of the five ids is set each time, so a lower number also lifts fingers left
        // from an earlier call: Hold(2) after Hold(3) releases finger 2. More than five cannot be
        // held.
        for (int finger = 0; finger < 5; ++finger) {
            const Norix::Vec2 at(100.0f + 50.0f * static_cast<float>(finger), 300.0f);
            if (finger < fingers)
                GetInput().QueuePointerDown(finger, at);
            else
                GetInput().QueuePointerUp(finger, at);
        }
    }
    // The fingers stay down on return; they keep counting in later steps until another Hold lifts
    // them.
    void Frames(int fingers, int frames) {
        Hold(fingers);
        StepFrames(frames);
    }
    bool Shown() const { return monitor_->ActiveSelf(); }

    DSM::DSMRuntime* dsm_ = nullptr;
    Norix::SceneObject* monitor_ = nullptr;
};

// Four frames leave the count at 4; the fifth flips the switch and sets the count back to 0, so
// hiding takes five full frames again. The second round uses four fingers to show that three is a
// minimum, not an exact number.
TEST_F(DSMRuntimeTest, EnoughFingersForTheLimitShowTheMonitorAndAsManyFramesAgainHideIt) {
    Frames(3, kLimit - 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(dsm_->currentToushes, kLimit - 1);
    Frames(3, 1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(dsm_->DSMState);
    EXPECT_EQ(dsm_->currentToushes, 0);
    Frames(4, kLimit);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(dsm_->DSMState);
}

// The count goes 2, stays 2 through 60 frames with two fingers or none, then reaches 5 after three
// more frames with three fingers.
TEST_F(DSMRuntimeTest, FramesWithFewerFingersNeitherCountNorReset) {
    Frames(3, 2);
    Frames(2, 50);  // a joystick drag and the mouse
    Frames(0, 10);
    EXPECT_EQ(dsm_->currentToushes, 2);
    Frames(3, kLimit - 2);
    EXPECT_TRUE(Shown());
}

TEST_F(DSMRuntimeTest, PlayingWithTheJoystickAndTheMouseNeverFlipsIt) {
    Frames(2, 10 * kLimit);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(dsm_->currentToushes, 0);
}

// The fingers are lifted before the key goes down, so the count of 2 can only change if F3 itself
// touches it. The key must be released before the second press, which then flips the switch back.
TEST_F(DSMRuntimeTest, F3FlipsItAtOnceAndLeavesTheCount) {
    Frames(3, 2);
    Hold(0);
    GetInput().QueueKeyDown(Norix::Key::F3);
    StepFrames(1);
    EXPECT_TRUE(Shown());
    GetInput().QueueKeyUp(Norix::Key::F3);
    StepFrames(3);
    EXPECT_TRUE(Shown()) << "held or released, one press flips once";
    GetInput().QueueKeyDown(Norix::Key::F3);
    StepFrames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(dsm_->currentToushes, 2);
}

// A destroyed monitor and a null one are told apart by their warnings. The first five frames flip
// the state on and the next five flip it off, so the count still restarts when there is nothing to
// show.
TEST_F(DSMRuntimeTest, AMissingMonitorIsAWarningAndTheSwitchStillFlips) {
    Norix::Destroy(monitor_);
    Frames(3, kLimit);
    EXPECT_TRUE(dsm_->DSMState);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning,
                                "Object of type Norix.SceneObject has been destroyed. Here is null."));
    dsm_->DSMObject = nullptr;
    Frames(3, kLimit);
    EXPECT_FALSE(dsm_->DSMState);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Object of type Norix.SceneObject is real null."));
}

// Loads no level: it is enough that both objects belong to the persistent scene and not to the
// current level's.
TEST_F(DSMRuntimeTest, TheSwitchAndItsMonitorSurviveLevelLoads) {
    EXPECT_EQ(&dsm_->GetSceneObject().GetScene(), &GetEngine().PersistentScene());
    EXPECT_EQ(&monitor_->GetScene(), &GetEngine().PersistentScene());
}

}  // namespace
}  // namespace DiagnosticsTest
