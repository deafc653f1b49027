// The render quality levels by name, and the player's kept choice read back with junk refused.
#include <gtest/gtest.h>

#include "engine/core/PersistentData.h"
#include "engine/core/PreferenceStore.h"
#include "engine/render/RenderQuality.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::QualityLevel;
using Norix::RenderQuality;

// Checks the three quality levels from both sides: the names that stand for them and the render
// settings they expand to. Name and Parse must undo each other, For turns a level into its
// settings, and FromPreferences reads a stored name, returning the caller's fallback when there is
// none or it does not parse.
TEST(RenderQuality, NamesAndLevelsRoundTrip) {
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
        EXPECT_EQ(RenderQuality::Parse(RenderQuality::Name(level)), level);
    // Matching is exact: wrong case, a trailing space and a digit are all refused.
    for (const char* junk : {"", "Low", "ultra", "2", "high "})
        EXPECT_FALSE(RenderQuality::Parse(junk).has_value()) << '"' << junk << '"';
}

// What each level costs: only low leaves out antialiasing and every texture read for shadows.
TEST(RenderQuality, LowIsTheCheapAndHighTheFullLook) {
    const RenderQuality low = RenderQuality::For(QualityLevel::Low);
    EXPECT_EQ(low.multisamples, 0);
    EXPECT_EQ(low.shadowMethod, Norix::ShadowMethod::Projected);
    const RenderQuality medium = RenderQuality::For(QualityLevel::Medium);
    EXPECT_EQ(medium.shadowMethod, Norix::ShadowMethod::Map);
    // Medium's sample count is only bounded, below the 4 of high, so it can be tuned without
    // touching this test.
    EXPECT_LT(medium.multisamples, RenderQuality::For(QualityLevel::High).multisamples);
    const RenderQuality high = RenderQuality::For(QualityLevel::High);
    EXPECT_EQ(high.multisamples, 4);
    EXPECT_EQ(high.shadowFilter, Norix::ShadowFilter::Smooth);
    EXPECT_EQ(high.level, RenderQuality{}.level);  // the default
}

class RenderQualityPreferenceTest : public NorixTest::EngineFixture {};

TEST_F(RenderQualityPreferenceTest, TheKeptChoiceWinsAndJunkFallsBackWithAWarning) {
    Norix::PreferenceStore preferences((DataDir() / "prefs.json").string());
    // Nothing is stored yet, so the fallback comes back.
    EXPECT_EQ(RenderQuality::FromPreferences(preferences, QualityLevel::High), QualityLevel::High);
    preferences.SetString(RenderQuality::kPreferenceKey, "low");
    EXPECT_EQ(RenderQuality::FromPreferences(preferences, QualityLevel::High), QualityLevel::Low);
    preferences.SetString(RenderQuality::kPreferenceKey, "potato");
    // The fallback is now Medium, unlike the High and Low seen before, so the result can only come
    // from this call's argument.
    EXPECT_EQ(RenderQuality::FromPreferences(preferences, QualityLevel::Medium), QualityLevel::Medium);
    // Exactly one warning, naming both the bad value and the level used instead.
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning,
                           "Preference Norix.RenderQuality is \"potato\", not low, medium or high; using medium"),
              1u);
    preferences.SetInt(RenderQuality::kPreferenceKey, 2);  // a number is not a name either
    EXPECT_EQ(RenderQuality::FromPreferences(preferences, QualityLevel::Low), QualityLevel::Low);
}

}  // namespace
