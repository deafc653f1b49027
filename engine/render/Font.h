// A TrueType font baked into a glyph atlas of signed distance fields (white glyphs, the distance to the outline
// in alpha), so text draws sharp at any size and takes outlines without extra geometry. ASCII is baked when
// the font loads, other glyphs on first use (a full atlas draws them blank). Text is UTF-8; glyphs the font or its ranges lack draw as '?'.
// Its metrics are the ones the UI lays text out with, so layout and drawing agree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontMetrics.h"

namespace Norix {

// One glyph of a line, in pixels: x along the line (where the pen was included), y up from the baseline.
struct GlyphQuad {
    Vec2 min{0.0f}, max{0.0f};      // the glyph's box, with the distance field's margin
    Vec2 uvMin{0.0f}, uvMax{0.0f};  // its atlas area, (0, 0) at the atlas's bottom-left
};

class Font final : public FontMetrics {
public:
    static constexpr float kDefaultBakeHeight = 40.0f;
    // The atlas's alpha on a glyph's outline; it falls outwards by kFalloff per baked pixel, down to 0 at
    // kMargin baked pixels out.
    static constexpr float kEdge = 180.0f / 255.0f;
    static constexpr int kMargin = 6;
    static constexpr float kFalloff = kEdge / static_cast<float>(kMargin);

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Bakes the font file's bytes at `bakeHeight` pixels (ascent to descent). Font files are trusted only
    // as far as the checks here go, so load installed system fonts, not downloaded ones. Null, with
    // `error` set, when the bytes are not a usable font.
    static std::unique_ptr<Font> Load(std::vector<std::uint8_t> ttf, std::string* error = nullptr,
                                      float bakeHeight = kDefaultBakeHeight);

    // White glyphs, distance in alpha. Changes version when glyphs are baked on first use.
    const Texture& Atlas() const { return atlas_; }

    // Metrics for text of `size` pixels (ascent plus descent).
    float MeasureWidth(std::string_view text, float size) const override;
    float Ascent(float size) const override;
    float Descent(float size) const override;  // below the baseline, positive
    float LineHeight(float size) const override;

    // The glyph of `codepoint` after `previous` (0 at the start of a line) at the pen's x, which moves on
    // by the glyph's advance and the pair's kerning. Bakes the glyph when it is used for the first time.
    GlyphQuad Place(char32_t codepoint, char32_t previous, float size, float& penX) const;
    // The advance width of a line of code points.
    float Measure(std::u32string_view line, float size) const;
    // How far the atlas's alpha falls per pixel of text drawn at `size` pixels.
    float FalloffPerPixel(float size) const { return kFalloff * bakeHeight_ / size; }

    // UTF-8 to code points; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
    // The code point starting at byte `at`, which moves past it (one byte for a malformed one, read as
    // U+FFFD). `at` must be below the text's size.
    static char32_t NextCodepoint(std::string_view text, std::size_t& at);

private:
    struct Baked;
    struct Glyph;
    Font(std::unique_ptr<Baked> baked, float bakeHeight);
    // The slot of a code point the font can draw (tabs as spaces, others as '?').
    int SlotOf(char32_t codepoint) const;
    // Baked pixels between the glyphs of two slots.
    float Kerning(int before, int after) const;
    // The glyph of a slot, its distance field baked into the atlas on first use.
    const Glyph& BakedGlyph(int slot) const;

    std::unique_ptr<Baked> baked_;
    float bakeHeight_;
    mutable Texture atlas_;
};

}  // namespace Norix
