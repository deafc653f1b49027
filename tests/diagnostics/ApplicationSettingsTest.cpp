// The frame rate and sleep timeout the settings ask of the device, by value and once applied.
#include <gtest/gtest.h>

#include "diagnostics/ApplicationSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformSettings.h"
#include "tests/support/EngineFixture.h"

namespace DiagnosticsTest {
namespace {

using Norix::PlatformSettings;
using Tolvane::Application::ApplicationSettings;
using Tolvane::Application::FrameRate;
using Tolvane::Application::SleepTimeoutPreference;

// The casts to 6 and -1 stand for numbers that have no enumerator; both must give 60, not the raw
// number or an error.
TEST(ApplicationSettings, FrameRatesAreAsNamedAndAnythingElseIsSixty) {
    const struct {
        FrameRate rate;
        int framesPerSecond;
    } cases[] = {{FrameRate::_30, 30},
                 {FrameRate::_50, 50},
                 {FrameRate::_60, 60},
                 {FrameRate::_120, 120},
                 {FrameRate::_150, 150},
                 {FrameRate::_300, 300},
                 {static_cast<FrameRate>(6), 60},
                 {static_cast<FrameRate>(-1), 60}};
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationSettings::FramesPerSecond(c.rate), c.framesPerSecond)
            << static_cast<int>(c.rate);
}

// The custom seconds count only under Custom, which is why NeverSleep and SystemSetting are paired
// with 300 and must ignore it. One second is the smallest value passed through; 0 and -1 become
// kSystemSetting, as does the preference 4, which has no name.
TEST(ApplicationSettings, ACustomTimeoutOfZeroOrLessFollowsTheSystem) {
    const struct {
        SleepTimeoutPreference preference;
        int custom, timeout;
    } cases[] = {{SleepTimeoutPreference::Custom, 300, 300},
                 {SleepTimeoutPreference::Custom, 1, 1},
                 {SleepTimeoutPreference::Custom, 0, PlatformSettings::kSystemSetting},
                 {SleepTimeoutPreference::Custom, -1, PlatformSettings::kSystemSetting},
                 {SleepTimeoutPreference::NeverSleep, 300, PlatformSettings::kNeverSleep},
                 {SleepTimeoutPreference::SystemSetting, 300, PlatformSettings::kSystemSetting},
                 {static_cast<SleepTimeoutPreference>(4), 300, PlatformSettings::kSystemSetting}};
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationSettings::SleepTimeout(c.preference, c.custom), c.timeout)
            << static_cast<int>(c.preference) << " " << c.custom;
    }
}

// The tests above call static functions and need no engine; the one below reads back
// PlatformSettings, a subsystem of a running engine.
class ApplicationSettingsTest : public NorixTest::EngineFixture {};

TEST_F(ApplicationSettingsTest, AppliesItsValuesWhenCreated) {
    auto& platform = GetEngine().GetSubsystem<PlatformSettings>();
    // The object is already active, so the component applies its default fields, 30 frames and 300
    // seconds, as it is added.
    CreateObject("Defaults").AddComponent<ApplicationSettings>();
    EXPECT_EQ(platform.TargetFrameRate(), 30);
    EXPECT_EQ(platform.SleepTimeout(), 300);

    Norix::SceneObject& object = CreateObject("Level data");
    // Inactive while the fields are set, so that SetActive(true) applies 120 and NeverSleep. On an
    // active object the defaults would be applied first and the assignments would come too late.
    object.SetActive(false);
    auto* settings = object.AddComponent<ApplicationSettings>();
    settings->targetFrameRate = FrameRate::_120;
    settings->sleepTimeoutPreference = SleepTimeoutPreference::NeverSleep;
    object.SetActive(true);
    // Both components write to the same platform settings, so the later one replaces the 30 and
    // 300 of the first.
    EXPECT_EQ(platform.TargetFrameRate(), 120);
    EXPECT_EQ(platform.SleepTimeout(), PlatformSettings::kNeverSleep);
}

}  // namespace
}  // namespace DiagnosticsTest
