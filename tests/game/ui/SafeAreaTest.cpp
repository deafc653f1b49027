// The safe area: its rect anchored to the part of the screen that notches leave free, at start and again when
// the window is resized or the phone turned, in the frame the change is told.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ui/SafeArea.h"
#include "tests/support/EngineFixture.h"

namespace UiTest {
namespace {

using Norix::Vec2;

// Drives a real Screen subsystem and checks where one SafeArea component puts the anchors of its
// own rect. SetUp builds a canvas with a child stretched over all of it with no size delta, so the
// rect's corners depend on its anchors alone. The tests change the screen, run one frame and read
// the anchors back as fractions of the screen size.
class SafeAreaTest : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Norix::SceneObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<Norix::RectTransform>();
        canvas.AddComponent<Norix::Canvas>();
        Norix::SceneObject& area = CreateObject("SafeArea", &canvas.GetTransform());
        rect = area.AddComponent<Norix::RectTransform>();
        rect->SetAnchorMin(Vec2(0.0f));
        rect->SetAnchorMax(Vec2(1.0f));
        rect->SetSizeDelta(Vec2(0.0f));
        area.AddComponent<Tractor::UI::SafeArea>();
    }
    Norix::Screen& GetScreen() { return GetEngine().GetSubsystem<Norix::Screen>(); }
    static void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    }

    Norix::RectTransform* rect = nullptr;
};

TEST_F(SafeAreaTest, FitsTheSafeAreaAtStartAndFollowsTheScreenTurned) {
    GetScreen().SetSize(1080, 2400);
    // Set after the size, because a new size discards the safe area. The anchors are edges over
    // size: 96 / 2400 = 0.04 and (96 + 2208) / 2400 = 0.96.
    GetScreen().SetSafeArea({0.0f, 96.0f, 1080.0f, 2208.0f});
    StepFrames(1);
    ExpectNear(rect->AnchorMin(), Vec2(0.0f, 0.04f), "portrait min");
    ExpectNear(rect->AnchorMax(), Vec2(1.0f, 0.96f), "portrait max");

    GetScreen().SetSize(2400, 1080);
    GetScreen().SetSafeArea({120.0f, 0.0f, 2160.0f, 1080.0f});
    StepFrames(1);
    ExpectNear(rect->AnchorMin(), Vec2(0.05f, 0.0f), "landscape min");
    ExpectNear(rect->AnchorMax(), Vec2(0.95f, 1.0f), "landscape max");
    const auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 120.0f, 0.01f) << "laid out in the same frame";
    EXPECT_NEAR(corners[2].x, 2280.0f, 0.01f);
}

TEST_F(SafeAreaTest, AResizedWindowIsAllSafe) {
    GetScreen().SetSafeArea({0.0f, 100.0f, 1080.0f, 1720.0f});
    StepFrames(1);
    // No safe area is set for the new size. Had the old one been kept, the right anchor would be
    // 1080 / 800 = 1.35, outside the screen.
    GetScreen().SetSize(800, 600);
    StepFrames(1);
    ExpectNear(rect->AnchorMin(), Vec2(0.0f), "min");
    ExpectNear(rect->AnchorMax(), Vec2(1.0f), "max");
}

}  // namespace
}  // namespace UiTest
