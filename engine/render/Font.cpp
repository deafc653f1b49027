// Glyph distance fields from stb_truetype, shelf-packed into one atlas as glyphs are first used.
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <array>
#include <limits>

#include "engine/render/ShelfPacker.h"

namespace Norix {

namespace {

// Looks up a font's glyphs by slot, a code point's position in the ranges laid back to back, which
// indexes the glyph list and, for ASCII, the kerning table. Loading checks the file, fills index
// and advance for the whole glyph list and bakes only ASCII; other distance fields are baked when
// Place first meets them. Drawing and measuring both go through Place, so widths match what is
// drawn. The const methods therefore change the shared glyphs, packer and atlas, so threads
// sharing a font need a lock around them.
struct GlyphRange {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1, Latin Extended-A, Cyrillic, and common punctuation and symbols.
constexpr std::array<GlyphRange, 6> kRanges = {
    {{0x20, 0x5F}, {0xA0, 0x60}, {0x100, 0x80}, {0x400, 0x60}, {0x2010, 0x28}, {0x20AC, 1}}};
// Load refuses a font without this glyph, so SlotOf can fall back to it unchecked.
constexpr char32_t kFallback = U'?';
constexpr int kAtlasSide = 1024;  // holds every glyph of the ranges at the default bake height
constexpr int kGlyphGap = 1;  // pixels between packed glyphs

// The caller must have checked that `at + length` lies inside the bytes; length is at most 4.
// Bytes 01 02 give 0x0102, or 258.
std::uint32_t ReadBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int length) {
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// stb_truetype reads tables without bounds checks: make sure at least the table directory and every table it
// lists lie inside the file.
bool TablesInsideFile(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // The directory is a 12-byte header, with the table count at byte 4, then 16 bytes per table:
    // 3 tables at offset 0 end at 12 + 48 = 60.
    if (offset + 12 > bytes.size())
        return false;
    const std::uint32_t tables = ReadBigEndian(bytes, offset + 4, 2);
    const std::size_t directoryEnd = offset + 12 + static_cast<std::size_t>(tables) * 16;
    if (tables == 0 || directoryEnd > bytes.size())
        return false;
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t record = offset + 12 + static_cast<std::size_t>(t) * 16;
        // Table offsets count from the start of the file, not from `offset`. The sum is 64-bit
        // because it could wrap in 32: 0xFFFFFFF0 + 0x20 would become 0x10 and pass.
        const std::uint64_t start = ReadBigEndian(bytes, record + 8, 4);
        const std::uint64_t length = ReadBigEndian(bytes, record + 12, 4);
        if (start + length > bytes.size())
            return false;
    }
    return true;
}

// Adds up the counts of the ranges before the matching one: 'A' is 0x41 - 0x20 = 33, U+00A0 is 95
// and U+20AC is 455. Gives -1 outside the ranges, so check before indexing.
int RangeSlot(char32_t codepoint) {
    int first = 0;
    for (const GlyphRange& range : kRanges) {
        if (codepoint >= range.first && codepoint < range.first + static_cast<char32_t>(range.count))
            return first + static_cast<int>(codepoint - range.first);
        first += range.count;
    }
    return -1;
}

}  // namespace

// Load sets index and advance; the rest is filled by BakedGlyph. A width of 0 after baking means
// there is nothing to draw, and Place then gives an empty box.
struct Font::Glyph {
    int index = 0;          // in the font; 0: the font has no such glyph
    float advance = 0.0f;   // baked pixels
    bool baked = false;
    int x = 0, y = 0;       // atlas pixels of its top-left corner
    int width = 0, height = 0;
    float left = 0.0f, top = 0.0f;  // baked pixels from the pen on the baseline to its top-left, y down
};

// Stays at one heap address once info is set up; ttf must not be resized or replaced after that.
struct Font::Baked {
    std::vector<std::uint8_t> ttf;  // stbtt_fontinfo points into it
    stbtt_fontinfo info{};
    std::vector<Glyph> glyphs;  // kRanges back to back
    std::vector<float> asciiKerning;  // baked pixels, by previous slot times the ASCII count plus slot
    float bakeScale = 1.0f;                    // font units to baked pixels
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    ShelfPacker packer{kAtlasSide, kAtlasSide};
};

// The atlas starts white with alpha 0, which reads as far outside any outline.
Font::Font(std::unique_ptr<Baked> baked, float bakeHeight)
    : baked_(std::move(baked)), bakeHeight_(bakeHeight), atlas_(kAtlasSide, kAtlasSide, Color{1.0f, 1.0f, 1.0f, 0.0f}) {
    atlas_.SetName("Font atlas");
}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(std::vector<std::uint8_t> ttf, std::string* error, float bakeHeight) {
    const auto fail = [error](const char* message) -> std::unique_ptr<Font> {
        if (error)
            *error = message;
        return nullptr;
    };
    if (ttf.size() < 12 || ttf.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail("not a font file (size)");
    // Written as a negated range so that NaN is refused too.
    if (!(bakeHeight >= 8.0f && bakeHeight <= 256.0f))
        return fail("the bake height must be 8 to 256 pixels");
    auto baked = std::make_unique<Baked>();
    baked->ttf = std::move(ttf);
    const int offset = stbtt_GetFontOffsetForIndex(baked->ttf.data(), 0);
    // Must come before stbtt_InitFont, which follows the directory's offsets.
    if (offset < 0 || !TablesInsideFile(baked->ttf, static_cast<std::size_t>(offset)))
        return fail("not a font file (no complete TrueType table directory)");
    if (!stbtt_InitFont(&baked->info, baked->ttf.data(), offset))
        return fail("not a font file (tables missing)");
    // Bake height over ascent minus descent, where descent is negative below the baseline: 1600
    // and -400 units at 40 pixels give 0.02.
    baked->bakeScale = stbtt_ScaleForPixelHeight(&baked->info, bakeHeight);
    stbtt_GetFontVMetrics(&baked->info, &baked->ascent, &baked->descent, &baked->lineGap);
    if (baked->ascent <= baked->descent)
        return fail("not a usable font (no vertical metrics)");
    for (const GlyphRange& range : kRanges) {
        for (int i = 0; i < range.count; ++i) {
            Glyph glyph;
            glyph.index = stbtt_FindGlyphIndex(&baked->info, static_cast<int>(range.first) + i);
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&baked->info, glyph.index, &advance, &bearing);
            glyph.advance = static_cast<float>(advance) * baked->bakeScale;
            // Glyphs the font lacks are pushed too; skipping them would shift the later slots away
            // from what RangeSlot returns.
            baked->glyphs.push_back(glyph);
        }
    }
    if (baked->glyphs[static_cast<std::size_t>(RangeSlot(kFallback))].index == 0)
        return fail("not a usable font (no question mark)");
    // Kerning lookups are slow (a search of the font's tables); ASCII pairs are kept ready.
    const int ascii = kRanges[0].count;
    // Relies on ASCII being the first range, so that its slots are 0 to 94. The pair 'A', 'V' is
    // at 33 * 95 + 54 = 3189.
    baked->asciiKerning.resize(static_cast<std::size_t>(ascii * ascii));
    for (int before = 0; before < ascii; ++before) {
        for (int after = 0; after < ascii; ++after) {
            const int kern = stbtt_GetGlyphKernAdvance(&baked->info, baked->glyphs[static_cast<std::size_t>(before)].index,
                                                       baked->glyphs[static_cast<std::size_t>(after)].index);
            baked->asciiKerning[static_cast<std::size_t>(before * ascii + after)] =
                static_cast<float>(kern) * baked->bakeScale;
        }
    }
    auto font = std::unique_ptr<Font>(new Font(std::move(baked), bakeHeight));
    for (int slot = 0; slot < kRanges[0].count; ++slot)
        font->BakedGlyph(slot);  // ASCII now, so the first frames of text do not grow the atlas
    return font;
}

// Font units to baked pixels, then to the text size: 1600 units at scale 0.02 are 32 pixels at
// bake height 40, so 16 at size 20.
float Font::Ascent(float size) const {
    return static_cast<float>(baked_->ascent) * baked_->bakeScale * size / bakeHeight_;
}

float Font::Descent(float size) const {
    return -static_cast<float>(baked_->descent) * baked_->bakeScale * size / bakeHeight_;
}

float Font::LineHeight(float size) const {
    const int units = baked_->ascent - baked_->descent + baked_->lineGap;
    return static_cast<float>(units) * baked_->bakeScale * size / bakeHeight_;
}

// The result is a valid slot for any input, so callers index with it directly.
int Font::SlotOf(char32_t codepoint) const {
    if (codepoint == U'\t')
        codepoint = U' ';
    const int slot = RangeSlot(codepoint);
    if (slot >= 0 && baked_->glyphs[static_cast<std::size_t>(slot)].index != 0)
        return slot;
    return RangeSlot(kFallback);
}

const Font::Glyph& Font::BakedGlyph(int slot) const {
    Glyph& glyph = baked_->glyphs[static_cast<std::size_t>(slot)];
    if (glyph.baked)
        return glyph;
    // Set before baking, so a glyph that has no field or finds no room is not tried again on each
    // use.
    glyph.baked = true;
    int width = 0, height = 0, left = 0, top = 0;
    // With the header's constants the outline gets 180 and each baked pixel outwards takes off 30,
    // reaching 0 at the 6-pixel margin.
    unsigned char* field = stbtt_GetGlyphSDF(&baked_->info, baked_->bakeScale, glyph.index, kMargin,
                                             static_cast<unsigned char>(kEdge * 255.0f + 0.5f),
                                             kFalloff * 255.0f, &width, &height, &left, &top);
    if (!field)
        return glyph;  // nothing to draw (a space)
    // Without room the width stays 0: the glyph draws blank but still advances the pen.
    const auto corner = baked_->packer.Pack(width + kGlyphGap, height + kGlyphGap);
    if (corner) {
        Texture bitmap;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
            rgba[i * 4 + 3] = field[i];
        bitmap.SetPixels(width, height, std::move(rgba));
        atlas_.CopyFrom(bitmap, corner->x, corner->y);
        glyph.x = corner->x;
        glyph.y = corner->y;
        glyph.width = width;
        glyph.height = height;
        glyph.left = static_cast<float>(left);
        glyph.top = static_cast<float>(top);
    }
    // Needed whether or not the glyph was packed, as stb_truetype allocated the field.
    stbtt_FreeSDF(field, nullptr);
    return glyph;
}

// Both slots must come from SlotOf. A pair with a glyph outside ASCII searches the font's tables
// on each call.
float Font::Kerning(int before, int after) const {
    const int ascii = kRanges[0].count;
    if (before < ascii && after < ascii)
        return baked_->asciiKerning[static_cast<std::size_t>(before * ascii + after)];
    const int kern = stbtt_GetGlyphKernAdvance(&baked_->info, baked_->glyphs[static_cast<std::size_t>(before)].index,
                                               baked_->glyphs[static_cast<std::size_t>(after)].index);
    return static_cast<float>(kern) * baked_->bakeScale;
}

GlyphQuad Font::Place(char32_t codepoint, char32_t previous, float size, float& penX) const {
    const int slot = SlotOf(codepoint);
    const float scale = size / bakeHeight_;
    // Kerning moves the pen before the box is placed. It uses the slot the previous character was
    // drawn with, so a replaced one kerns as '?'.
    if (previous != 0)
        penX += Kerning(SlotOf(previous), slot) * scale;
    const Glyph& glyph = BakedGlyph(slot);
    GlyphQuad quad;
    if (glyph.width > 0) {
        // Baked offsets run down and the quad's y runs up, so both are negated: top -30 and height
        // 36 at scale 0.5 give y from -3 to 15.
        quad.min = Vec2(penX + glyph.left * scale, -(glyph.top + static_cast<float>(glyph.height)) * scale);
        quad.max = Vec2(penX + (glyph.left + static_cast<float>(glyph.width)) * scale, -glyph.top * scale);
        const float atlasWidth = static_cast<float>(atlas_.Width());
        const float atlasHeight = static_cast<float>(atlas_.Height());
        // Atlas rows count from the top but v from the bottom, so the glyph's lower edge gives
        // uvMin.
        quad.uvMin = Vec2(static_cast<float>(glyph.x) / atlasWidth,
                          1.0f - static_cast<float>(glyph.y + glyph.height) / atlasHeight);
        quad.uvMax = Vec2(static_cast<float>(glyph.x + glyph.width) / atlasWidth,
                          1.0f - static_cast<float>(glyph.y) / atlasHeight);
    } else {
        quad.min = quad.max = Vec2(penX, 0.0f);
    }
    penX += glyph.advance * scale;
    return quad;
}

// Bakes glyphs as it goes, like drawing. The width is the final pen position, not the ink's edge,
// and a line break gets no special treatment: it counts as '?'.
float Font::MeasureWidth(std::string_view text, float size) const {
    float penX = 0.0f;
    char32_t previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t codepoint = NextCodepoint(text, at);
        Place(codepoint, previous, size, penX);
        previous = codepoint;
    }
    return penX;
}

float Font::Measure(std::u32string_view line, float size) const {
    float penX = 0.0f;
    char32_t previous = 0;
    for (char32_t codepoint : line) {
        Place(codepoint, previous, size, penX);
        previous = codepoint;
    }
    return penX;
}

// Each malformed case moves on by a single byte, so decoding picks up again at the next valid lead
// byte and a loop over the text still ends.
char32_t Font::NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // Catches a stray continuation byte as well as a sequence cut off by the end of the text.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2 to 4. E2 82 AC
    // starts at 2, becomes 0x82, then 0x20AC.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 decodes to 0, below the two-byte minimum of 0x80), surrogates
    // and values past Unicode's end.
    if (codepoint < kMinimum[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        ++at;
        return U'\uFFFD';
    }
    at += static_cast<std::size_t>(length);
    return codepoint;
}

std::u32string Font::DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        out.push_back(NextCodepoint(text, at));
    return out;
}

}  // namespace Norix
