// A TrueType font baked into a glyph atlas (white glyphs, coverage in alpha) for drawing text at any size:
// glyphs are baked once and scaled. Text is UTF-8; glyphs the font or the atlas lacks draw as '?'. Its
// metrics are the ones the UI lays text out with, so layout and drawing agree.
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
    Vec2 min{0.0f}, max{0.0f};      // the glyph's box
    Vec2 uvMin{0.0f}, uvMax{0.0f};  // its atlas area, (0, 0) at the atlas's bottom-left
};

class Font final : public FontMetrics {
public:
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Bakes the font file's bytes at `bakeHeight` pixels (ascent to descent). Font files are trusted only
    // as far as the checks here go, so load installed system fonts, not downloaded ones. Null, with
    // `error` set, when the bytes are not a usable font.
    static std::unique_ptr<Font> Load(std::vector<std::uint8_t> ttf, std::string* error = nullptr,
                                      float bakeHeight = 48.0f);

    // White glyphs on transparent black.
    const Texture& Atlas() const { return atlas_; }

    // Metrics for text of `size` pixels (ascent plus descent).
    float MeasureWidth(std::string_view text, float size) const override;
    float Ascent(float size) const override;
    float Descent(float size) const override;  // below the baseline, positive
    float LineHeight(float size) const override;

    // The glyph of `codepoint` after `previous` (0 at the start of a line) at the pen's x, which moves on
    // by the glyph's advance and the pair's kerning.
    GlyphQuad Place(char32_t codepoint, char32_t previous, float size, float& penX) const;
    // The advance width of a line of code points.
    float Measure(std::u32string_view line, float size) const;

    // UTF-8 to code points; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    struct Baked;
    explicit Font(std::unique_ptr<Baked> baked);
    int GlyphSlot(char32_t codepoint) const;

    std::unique_ptr<Baked> baked_;
    Texture atlas_;
};

}  // namespace Norix
