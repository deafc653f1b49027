// The performance monitor as a player sees it: nothing while its object is inactive, the recorded figures and
// the graph of recent frames once shown, above the game's own UI and without taking its touches.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/FrameMetrics.h"
#include "engine/platform/FrameTimeGraph.h"
#include "engine/platform/PerformanceMonitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::FrameSample;
using Norix::PerformanceMonitor;

// Records frames by hand into the FrameMetrics subsystem and reads the monitor back in three ways:
// its text, the heights of its graph bars and the number of primitives the whole UI draws. The
// monitor's object starts inactive, and frames recorded meanwhile still count once it is shown,
// because the figures live in the subsystem and not in the monitor.
class PerformanceMonitorTest : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object_ = &CreateObject("Monitor");
        // Deactivated before the component is added, so the monitor never becomes active during
        // set-up and its panel is not built yet.
        object_->SetActive(false);
        monitor_ = object_->AddComponent<PerformanceMonitor>();
    }
    Norix::FrameMetrics& Metrics() { return GetEngine().GetSubsystem<Norix::FrameMetrics>(); }
    // Builds the list for the entire UI, so the exact counts below hold only while the monitor is
    // the one thing drawn.
    std::size_t DrawnPrimitives() {
        Norix::UiDrawList list;
        GetEngine().GetSubsystem<Norix::UiSystem>().BuildDrawList(list);
        return list.primitives.size();
    }

    Norix::SceneObject* object_ = nullptr;
    PerformanceMonitor* monitor_ = nullptr;
};

TEST_F(PerformanceMonitorTest, HiddenItDrawsAndBuildsNothing) {
    Metrics().Record(FrameSample{}, 0.016);
    StepFrames(3);
    EXPECT_EQ(DrawnPrimitives(), 0u);
    EXPECT_EQ(object_->GetTransform().ChildCount(), 0u) << "its panel is built when first shown";
    EXPECT_TRUE(monitor_->Text().empty());
}

TEST_F(PerformanceMonitorTest, ShownItTellsTheRecordedFiguresAndGraphsTheRecentFrames) {
    for (int frame = 0; frame < 40; ++frame)
        Metrics().Record(FrameSample{0.002, 0.010, 17, 3}, 1.0 / 60.0);
    // 41 frames in 40/60 + 1/20 = 0.717 s make 57 fps. The mean frame would be 17.5 ms, so the
    // expected 16.7 ms shows that one slow frame leaves the typical figure alone and appears only
    // as the worst. The draw calls are those of this newest sample.
    Metrics().Record(FrameSample{0.004, 0.030, 18, 4}, 1.0 / 20.0);
    object_->SetActive(true);
    const std::string& text = monitor_->Text();
    EXPECT_NE(text.find("57 fps   frame 16.7 ms, worst 50.0 ms\n"), std::string::npos) << text;
    EXPECT_NE(text.find("simulation 2.00 ms   render 10.00 ms\n"), std::string::npos) << text;
    EXPECT_NE(text.find("draw calls 18 scene, 4 UI\n"), std::string::npos) << text;
    EXPECT_NE(text.find("heap "), std::string::npos) << text;

    const std::vector<float> fill = monitor_->GraphFill();
    ASSERT_EQ(fill.size(), static_cast<std::size_t>(Norix::FrameTimeGraph::kBars));
    EXPECT_FLOAT_EQ(fill.back(), 1.0f) << "the newest frame, slower than a full bar";
    // The newest bar is last, so the oldest of the 41 recorded frames is 41 from the end. Half a
    // bar for 1/60 s makes a full bar 1/30 s, and the 50 ms frame is cut off at 1.
    EXPECT_FLOAT_EQ(fill[fill.size() - 41], 0.5f) << "a 60 Hz frame fills half a bar";
    EXPECT_FLOAT_EQ(fill.front(), 0.0f) << "no frame recorded so far back";
    // The panel, four lines of text, the graph's background, a bar per recorded frame and the 60 Hz line.
    EXPECT_EQ(DrawnPrimitives(), 1u + 4u + 1u + 41u + 1u);

    object_->SetActive(false);
    EXPECT_EQ(DrawnPrimitives(), 0u);
}

TEST_F(PerformanceMonitorTest, LiesAboveTheGameAndLetsItsTouchesThrough) {
    object_->SetActive(true);
    EXPECT_EQ(object_->GetComponent<Norix::Canvas>()->SortingOrder(), PerformanceMonitor::kSortingOrder);
    auto& ui = GetEngine().GetSubsystem<Norix::UiSystem>();
    // No frame is stepped in this test, so the layout is run by hand before the panel's centre is
    // read.
    ui.UpdateLayout();
    const auto* panel =
        object_->GetTransform().Child(0).GetSceneObject().GetComponent<Norix::RectTransform>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ui.Raycast(panel->WorldCenter()), nullptr);
}

}  // namespace
