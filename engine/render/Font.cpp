// Glyphs are packed with stb_truetype's packer; the atlas grows until every range fits.
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <array>
#include <limits>

namespace Norix {

namespace {

struct GlyphRange {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1, Latin Extended-A, Cyrillic, and common punctuation and symbols.
constexpr std::array<GlyphRange, 6> kRanges = {
    {{0x20, 0x5F}, {0xA0, 0x60}, {0x100, 0x80}, {0x400, 0x60}, {0x2010, 0x28}, {0x20AC, 1}}};
constexpr char32_t kFallback = U'?';

std::uint32_t ReadBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int length) {
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// stb_truetype reads tables without bounds checks: make sure at least the table directory and every table it
// lists lie inside the file.
bool TablesInsideFile(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    if (offset + 12 > bytes.size())
        return false;
    const std::uint32_t tables = ReadBigEndian(bytes, offset + 4, 2);
    const std::size_t directoryEnd = offset + 12 + static_cast<std::size_t>(tables) * 16;
    if (tables == 0 || directoryEnd > bytes.size())
        return false;
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t record = offset + 12 + static_cast<std::size_t>(t) * 16;
        const std::uint64_t start = ReadBigEndian(bytes, record + 8, 4);
        const std::uint64_t length = ReadBigEndian(bytes, record + 12, 4);
        if (start + length > bytes.size())
            return false;
    }
    return true;
}

}  // namespace

struct Font::Baked {
    std::vector<std::uint8_t> ttf;  // stbtt_fontinfo points into it
    stbtt_fontinfo info{};
    std::vector<stbtt_packedchar> glyphs;  // kRanges back to back
    float bakeHeight = 48.0f;
    float bakeScale = 1.0f;                    // font units to baked pixels
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    int atlasWidth = 0, atlasHeight = 0;
};

Font::Font(std::unique_ptr<Baked> baked) : baked_(std::move(baked)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(std::vector<std::uint8_t> ttf, std::string* error, float bakeHeight) {
    const auto fail = [error](const char* message) -> std::unique_ptr<Font> {
        if (error)
            *error = message;
        return nullptr;
    };
    if (ttf.size() < 12 || ttf.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail("not a font file (size)");
    auto baked = std::make_unique<Baked>();
    baked->ttf = std::move(ttf);
    const int offset = stbtt_GetFontOffsetForIndex(baked->ttf.data(), 0);
    if (offset < 0 || !TablesInsideFile(baked->ttf, static_cast<std::size_t>(offset)))
        return fail("not a font file (no complete TrueType table directory)");
    if (!stbtt_InitFont(&baked->info, baked->ttf.data(), offset))
        return fail("not a font file (tables missing)");
    baked->bakeHeight = bakeHeight;
    baked->bakeScale = stbtt_ScaleForPixelHeight(&baked->info, bakeHeight);
    stbtt_GetFontVMetrics(&baked->info, &baked->ascent, &baked->descent, &baked->lineGap);
    if (baked->ascent <= baked->descent)
        return fail("not a usable font (no vertical metrics)");

    int total = 0;
    for (const GlyphRange& range : kRanges)
        total += range.count;
    baked->glyphs.assign(static_cast<std::size_t>(total), stbtt_packedchar{});
    std::vector<std::uint8_t> coverage;
    for (int side = 512; side <= 4096; side *= 2) {
        coverage.assign(static_cast<std::size_t>(side) * side, 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, coverage.data(), side, side, 0, 1, nullptr))
            return fail("out of memory");
        std::vector<stbtt_pack_range> ranges;
        int first = 0;
        for (const GlyphRange& range : kRanges) {
            ranges.push_back(stbtt_pack_range{bakeHeight, static_cast<int>(range.first), nullptr, range.count,
                                              &baked->glyphs[static_cast<std::size_t>(first)], 0, 0});
            first += range.count;
        }
        const int packed = stbtt_PackFontRanges(&context, baked->ttf.data(), 0, ranges.data(),
                                                static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        if (!packed)
            continue;
        baked->atlasWidth = baked->atlasHeight = side;
        std::vector<std::uint8_t> rgba(coverage.size() * 4, 255);
        for (std::size_t i = 0; i < coverage.size(); ++i)
            rgba[i * 4 + 3] = coverage[i];
        auto font = std::unique_ptr<Font>(new Font(std::move(baked)));
        font->atlas_.SetPixels(side, side, std::move(rgba));
        font->atlas_.SetName("Font atlas");
        return font;
    }
    return fail("the glyphs do not fit a 4096x4096 atlas");
}

float Font::Ascent(float size) const {
    return static_cast<float>(baked_->ascent) * baked_->bakeScale * size / baked_->bakeHeight;
}

float Font::Descent(float size) const {
    return -static_cast<float>(baked_->descent) * baked_->bakeScale * size / baked_->bakeHeight;
}

float Font::LineHeight(float size) const {
    const int units = baked_->ascent - baked_->descent + baked_->lineGap;
    return static_cast<float>(units) * baked_->bakeScale * size / baked_->bakeHeight;
}

int Font::GlyphSlot(char32_t codepoint) const {
    int first = 0;
    for (const GlyphRange& range : kRanges) {
        if (codepoint >= range.first && codepoint < range.first + static_cast<char32_t>(range.count))
            return first + static_cast<int>(codepoint - range.first);
        first += range.count;
    }
    return -1;
}

GlyphQuad Font::Place(char32_t codepoint, char32_t previous, float size, float& penX) const {
    int slot = GlyphSlot(codepoint);
    if (slot < 0 || stbtt_FindGlyphIndex(&baked_->info, static_cast<int>(codepoint)) == 0) {
        if (codepoint == U'\t')
            codepoint = U' ';
        else
            codepoint = kFallback;
        slot = GlyphSlot(codepoint);
    }
    const float scale = size / baked_->bakeHeight;
    if (previous != 0) {
        const int kern = stbtt_GetCodepointKernAdvance(&baked_->info, static_cast<int>(previous),
                                                       static_cast<int>(codepoint));
        penX += static_cast<float>(kern) * baked_->bakeScale * scale;
    }
    float x = 0.0f, y = 0.0f;
    stbtt_aligned_quad quad;
    stbtt_GetPackedQuad(baked_->glyphs.data(), baked_->atlasWidth, baked_->atlasHeight, slot, &x, &y, &quad,
                        0);
    // stb's quads run y down from the baseline and v down from the atlas's top row.
    GlyphQuad glyph;
    glyph.min = Vec2(penX + quad.x0 * scale, -quad.y1 * scale);
    glyph.max = Vec2(penX + quad.x1 * scale, -quad.y0 * scale);
    glyph.uvMin = Vec2(quad.s0, 1.0f - quad.t1);
    glyph.uvMax = Vec2(quad.s1, 1.0f - quad.t0);
    penX += x * scale;
    return glyph;
}

float Font::MeasureWidth(std::string_view text, float size) const {
    return Measure(DecodeUtf8(text), size);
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

std::u32string Font::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || codepoint < kMinimum[length] || codepoint > 0x10FFFF ||
            (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace Norix
