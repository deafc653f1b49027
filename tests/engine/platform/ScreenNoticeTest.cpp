// The player's notice: one per engine, shown from the call for its time on the real clock, replaced by a
// newer one, above every canvas.
#include <gmock/gmock.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/PerformanceMonitor.h"
#include "engine/platform/ScreenNotice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::ScreenNotice;

// Shows notices on the engine's one ScreenNotice, steps time and reads back the text and the
// placement. Each Show starts the full time again, which the first test checks by twice stopping a
// second short of it. Sorting order and centring are read from the components on and below the
// notice's own object.
class ScreenNoticeTest : public NorixTest::EngineFixture {};

TEST_F(ScreenNoticeTest, ANoticeShowsForItsTimeAndANewOneReplacesIt) {
    ScreenNotice& notice = ScreenNotice::Of(GetEngine());
    EXPECT_EQ(&ScreenNotice::Of(GetEngine()), &notice);
    EXPECT_TRUE(notice.Text().empty());

    notice.Show("Your progress cannot be saved.");
    StepSeconds(static_cast<float>(ScreenNotice::kShowSeconds) - 1.0f);
    EXPECT_EQ(notice.Text(), "Your progress cannot be saved.");
    notice.Show("Level 7 could not be loaded.");
    // By now 2 * kShowSeconds - 2 seconds have passed since the first Show. With a kShowSeconds
    // above 2 that is beyond the first notice's end, so the text survives only if the second Show
    // restarted the time.
    StepSeconds(static_cast<float>(ScreenNotice::kShowSeconds) - 1.0f);
    EXPECT_EQ(notice.Text(), "Level 7 could not be loaded.");
    // One second was left, so two seconds end one second past the notice's time.
    StepSeconds(2.0f);
    EXPECT_TRUE(notice.Text().empty());
    EXPECT_GT(notice.GetSceneObject().GetComponent<Norix::Canvas>()->SortingOrder(),
              Norix::PerformanceMonitor::kSortingOrder);
}

TEST_F(ScreenNoticeTest, TheTextIsCentredInItsPanel) {
    ScreenNotice& notice = ScreenNotice::Of(GetEngine());
    notice.Show("Your progress cannot be saved.");
    // The centres below are read after a frame has run, so that the new text has been laid out.
    StepFrames(1);
    const auto* panel = notice.GetSceneObject().GetComponentInChildren<Norix::Image>();
    const auto* label = notice.GetSceneObject().GetComponentInChildren<Norix::TextLabel>();
    ASSERT_TRUE(panel && label);
    const Norix::Vec2 panelCentre = panel->GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter();
    const Norix::Vec2 textCentre = label->GetSceneObject().GetComponent<Norix::RectTransform>()->WorldCenter();
    EXPECT_NEAR(textCentre.x, panelCentre.x, 0.5f);
    EXPECT_NEAR(textCentre.y, panelCentre.y, 0.5f);
}

}  // namespace
