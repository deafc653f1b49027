// The completion screen on its own: its text for a level number, and the rays turning a half turn every ten
// seconds, one way, for as long as the screen exists.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Template.h"
#include "tests/game/ui/ScreensFixture.h"

namespace UiTest {
namespace {

using Tractor::UI::CompleteScreen;

class CompleteScreenTest : public ScreensFixture {
protected:
    CompleteScreen& MakeScreen() {
        Norix::SceneObject* object =
            Norix::Instantiate(*Assets().LoadTemplate("templates/ui/complete_screen.json"));
        return *object->GetComponent<CompleteScreen>();
    }
    // The rays' turn about the screen's axis, in degrees from 0 to 360.
    static float RaysAngle(const CompleteScreen& screen) {
        const Norix::Quat rotation = screen.raysTransform->Rotation();
        const float degrees = glm::degrees(2.0f * std::atan2(rotation.z, rotation.w));
        return std::fmod(degrees + 720.0f, 360.0f);
    }
};

TEST_F(CompleteScreenTest, TheTextNamesTheLevel) {
    const struct {
        std::optional<int> level;
        std::string text;
    } cases[] = {{1, "LEVEL 1 COMPLETE"}, {15, "LEVEL 15 COMPLETE"}, {std::nullopt, "LEVEL COMPLETE"}};
    for (const auto& c : cases) {
        CompleteScreen& screen = MakeScreen();
        screen.Init(c.level);
        EXPECT_EQ(screen.completeText->Text(), c.text);
    }
}

TEST_F(CompleteScreenTest, TheRaysTurnAHalfTurnEveryTenSecondsForever) {
    CompleteScreen& screen = MakeScreen();
    screen.Init(3);
    const struct {
        float at;
        float angle;
    } samples[] = {{2.5f, 45.0f}, {10.0f, 180.0f}, {15.0f, 270.0f}, {25.0f, 90.0f}, {32.5f, 225.0f}};
    float elapsed = 0.0f;
    for (const auto& sample : samples) {
        StepSeconds(sample.at - elapsed, 0.05f);
        elapsed = sample.at;
        EXPECT_NEAR(RaysAngle(screen), sample.angle, 0.05f) << sample.at;
    }
}

TEST_F(CompleteScreenTest, DestroyedTheRaysStopWithIt) {
    CompleteScreen& screen = MakeScreen();
    screen.Init(3);
    StepFrames(5);
    Norix::Destroy(&screen.GetSceneObject());
    StepSeconds(1.0f);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace UiTest
