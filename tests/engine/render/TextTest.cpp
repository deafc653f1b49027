// Text: UTF-8 decoding, the installed font's metrics, and laying lines out in their box.
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "tests/engine/render/InstalledFonts.h"

namespace {

using Norix::Font;

// Checks text from raw bytes to placed glyphs: UTF-8 decoding, refusal of bad font data, metrics,
// glyph boxes and the distance field in the atlas. Tests that need a font use this fixture, which
// borrows the installed regular one; decoding and load failures are tested without it. Place takes
// a character, the one before it (0 for none), a size and a pen that it moves on, so a test has to
// call it in text order. It can also add glyphs to the atlas, which the atlas version reveals.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = NorixTest::RegularFont();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use font_
        // without a null check.
        ASSERT_NE(font_, nullptr);
    }

    const Font* font_ = nullptr;
};

TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Each bad byte gives its own U+FFFD: the cut-off E2 82 gives two, the encoded surrogate
    // three. Some literals are split because a hex escape takes in as many hex digits as follow:
    // \xAC directly before 5 would be read as one number.
    const Case cases[] = {
        {"ascii", "Coins 25", U"Coins 25"},
        {"two bytes", "caf\xC3\xA9", U"caf\u00E9"},
        {"three bytes",
         "\xE2\x82\xAC"
         "5",
         U"\u20AC"
         "5"},
        {"four bytes", "\xF0\x9F\x9A\x9C", U"\U0001F69C"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFD"
         "b"},
        {"truncated sequence", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Font::DecodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(FontLoading, RefusesBytesThatAreNotAFont) {
    // The last entry is 28 bytes long: a 12-byte header and one 16-byte directory record, whose
    // table starts at offset 28 and claims 0x1000, or 4096, bytes.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        std::vector<std::uint8_t>(64, 0x41),
        // A TrueType tag whose table directory claims a table beyond the end of the file.
        {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0,  0, 0, 'c',  'm',
         'a',  'p',  0,    0,    0,    0,    0, 0, 0, 28, 0, 0, 0x10, 0x00},
    };
    for (const auto& bytes : bad) {
        std::string error;
        EXPECT_EQ(Font::Load(bytes, &error), nullptr);
        EXPECT_NE(error.find("not a font file"), std::string::npos) << error;
    }
}

TEST_F(TextTest, MetricsScaleWithTheSize) {
    // The size is the height from the lowest descender line to the ascent line, with the descent
    // counted as a positive number; the line height may add a gap on top.
    EXPECT_NEAR(font_->Ascent(40) + font_->Descent(40), 40.0f, 0.01f);
    EXPECT_GT(font_->Descent(40), 0.0f);
    EXPECT_GE(font_->LineHeight(40), 40.0f - 0.01f);
    EXPECT_NEAR(font_->LineHeight(80), 2.0f * font_->LineHeight(40), 0.01f);
    EXPECT_NEAR(font_->MeasureWidth("Tractor", 80), 2.0f * font_->MeasureWidth("Tractor", 40), 0.01f);
    EXPECT_LT(font_->MeasureWidth("iiii", 40), font_->MeasureWidth("WWWW", 40));
    // MeasureWidth takes UTF-8 and Measure takes code points; both must agree, so the two bytes of
    // the accented letter count as one glyph.
    EXPECT_FLOAT_EQ(font_->MeasureWidth("caf\xC3\xA9", 40), font_->Measure(U"caf\u00E9", 40));
    EXPECT_FALSE(font_->Atlas().Empty());
}

TEST_F(TextTest, GlyphsSitOnTheBaselineAndAdvanceThePen) {
    // Glyph boxes carry the distance field's margin round the outline.
    const float margin = static_cast<float>(Font::kMargin) * 40.0f / Font::kDefaultBakeHeight;
    // A start away from zero shows that boxes are placed relative to the pen and not to the
    // origin.
    float pen = 100.0f;
    const auto h = font_->Place(U'H', 0, 40, pen);
    EXPECT_GT(pen, 100.0f + 20.0f);
    EXPECT_NEAR(h.min.y + margin, 0.0f, 1.5f);  // a capital stands on the baseline
    EXPECT_NEAR(h.max.y - margin, font_->Ascent(40) * 0.75f, 4.0f);
    EXPECT_GE(h.min.x + margin, 100.0f);
    const float afterH = pen;
    const auto g = font_->Place(U'g', U'H', 40, pen);
    EXPECT_LT(g.min.y + margin, -5.0f);  // a descender goes below it
    // The slack of 2 lets the outline begin slightly before the pen position left by the H.
    EXPECT_GE(g.min.x + margin, afterH - 2.0f);
    EXPECT_GT(g.uvMax.x, g.uvMin.x);
    EXPECT_GT(g.uvMax.y, g.uvMin.y);
}

TEST_F(TextTest, MissingGlyphsDrawAsQuestionMarks) {
    float penA = 0.0f, penB = 0.0f;
    const auto missing = font_->Place(U'\u4E2D', 0, 40, penA);
    const auto question = font_->Place(U'?', 0, 40, penB);
    // The same uvs mean that both boxes read the same glyph in the atlas; the same pen means that
    // they advance equally. The test needs a font without this Chinese character.
    EXPECT_EQ(missing.uvMin, question.uvMin);
    EXPECT_FLOAT_EQ(penA, penB);
}

// The atlas alpha under a point of a placed glyph's box, (0, 0) its bottom-left and (1, 1) its top-right.
float FieldAt(const Font& font, const Norix::GlyphQuad& glyph, Norix::Vec2 at) {
    // Interpolates within the glyph's uv box; the row is flipped below because v grows upwards
    // while pixel rows count down.
    const Norix::Vec2 uv = glyph.uvMin + at * (glyph.uvMax - glyph.uvMin);
    const Norix::Texture& atlas = font.Atlas();
    return atlas.GetPixel(static_cast<int>(uv.x * static_cast<float>(atlas.Width())),
                          static_cast<int>((1.0f - uv.y) * static_cast<float>(atlas.Height())))
        .a;
}

TEST_F(TextTest, TheAtlasHoldsDistancesRisingThroughTheEdgeIntoTheGlyph) {
    float pen = 0.0f;
    const auto bar = font_->Place(U'l', 0, 40, pen);  // a plain upright stroke
    EXPECT_GT(FieldAt(*font_, bar, {0.5f, 0.5f}), Font::kEdge) << "inside the stroke";
    EXPECT_LT(FieldAt(*font_, bar, {0.02f, 0.5f}), 0.2f) << "in the margin beside it";
    // Both samples lie left of the centre, so the one nearer the stroke must hold the higher
    // value.
    EXPECT_LT(FieldAt(*font_, bar, {0.02f, 0.5f}), FieldAt(*font_, bar, {0.25f, 0.5f}))
        << "rising towards the stroke";
}

TEST_F(TextTest, GlyphsBeyondAsciiAreBakedOnFirstUseOnly) {
    // The version shows whether the atlas was written to. The letter must not have been placed
    // with this font object earlier in the process, or the first Place would bake nothing.
    const std::uint64_t before = font_->Atlas().Version();
    float pen = 0.0f;
    const auto first = font_->Place(U'\u0416', 0, 40, pen);  // a Cyrillic letter
    const std::uint64_t baked = font_->Atlas().Version();
    EXPECT_GT(baked, before);
    const auto again = font_->Place(U'\u0416', 0, 40, pen);
    EXPECT_EQ(font_->Atlas().Version(), baked);
    EXPECT_EQ(first.uvMin, again.uvMin);
    EXPECT_GT(FieldAt(*font_, first, {0.5f, 0.5f}), 0.0f);
}

TEST_F(TextTest, TheBoldWeightIsWiderAndSitsOnTheSameLines) {
    const Font* bold = NorixTest::BoldFont();
    ASSERT_NE(bold, nullptr);
    // The factor asks for at least 5 percent more width, so the regular face passed off as bold
    // would fail.
    EXPECT_GT(bold->MeasureWidth("TRACTOR 12480", 40), font_->MeasureWidth("TRACTOR 12480", 40) * 1.05f);
    EXPECT_NEAR(bold->Ascent(40) + bold->Descent(40), 40.0f, 0.01f);
}

}  // namespace
