// Quads split along their 0-2 diagonal (convex corners in order); glyphs sit on the text run's baseline. A
// shadow is the run drawn first, offset, in the shadow colour with the same outline.
#include "engine/render/UiMeshBuilder.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

namespace Norix {

namespace {
// Walks the draw list in order, which keeps later primitives on top, and writes a triangle list
// cut into batches of consecutive vertices. UseTexture must come before a primitive's vertices are
// added, because a new batch starts at the current vertex count; the caller then raises that
// batch's count by the six vertices it adds.
constexpr int kCorners[6] = {0, 1, 2, 0, 2, 3};
}  // namespace

void UiMeshBuilder::Build(const UiDrawList& list, const UiFonts& fonts, SpriteLibrary& sprites,
                          UiGeometry& out) {
    out.Clear();
    SpriteLookup last;
    for (const UiPrimitive& primitive : list.primitives) {
        if (const auto* quad = std::get_if<UiQuad>(&primitive)) {
            // Compares the address and length of the name, not its characters: a mismatch between
            // equal names only costs another Find.
            if (quad->sprite.data() != last.name.data() || quad->sprite.size() != last.name.size())
                last = {quad->sprite, sprites.Find(quad->sprite)};
            AddQuad(*quad, last.frame, out);
            continue;
        }
        // A primitive that is not a quad must be a UiText, or std::get throws.
        const UiText& text = std::get<UiText>(primitive);
        const Font* font = fonts[static_cast<std::size_t>(text.style)];
        if (!font)
            font = fonts[static_cast<std::size_t>(FontStyle::Regular)];
        if (font)
            AddText(text, *font, out);
    }
}

void UiMeshBuilder::UseTexture(const Texture* texture, UiGeometry& out) {
    if (!texture)
        texture = &Texture::White();
    if (out.batches.empty() || out.batches.back().texture != texture)
        out.batches.push_back(UiBatch{texture, out.vertices.size(), 0});
}

void UiMeshBuilder::AddQuad(const UiQuad& quad, const SpriteFrame* frame, UiGeometry& out) {
    // An invisible quad returns before UseTexture, so it does not split a batch.
    if (quad.color.a <= 0.0f)
        return;
    UseTexture(frame ? frame->texture : nullptr, out);
    for (int corner : kCorners) {
        const auto i = static_cast<std::size_t>(corner);
        UiVertex vertex;
        vertex.position = quad.corners[i];
        // Without a sprite the uv is the middle of the single white pixel. The vertex's field
        // stays zero, which tells the shader that this is not text.
        vertex.uv = frame ? frame->Map(quad.uvs[i]) : Vec2(0.5f);
        vertex.color = quad.color;
        out.vertices.push_back(vertex);
    }
    out.batches.back().vertexCount += 6;
}

void UiMeshBuilder::AddText(const UiText& text, const Font& font, UiGeometry& out) {
    if (text.color.a <= 0.0f || text.size <= 0.0f || text.text.empty())
        return;
    // The shadow's colour serves as its outline colour too, so glyph and outline merge into one
    // silhouette.
    if (text.shadowColor.a > 0.0f)
        AddRun(text, font, text.shadowOffset, text.shadowColor, text.shadowColor, out);
    AddRun(text, font, Vec2(0.0f), text.color, text.outlineColor, out);
}

void UiMeshBuilder::AddRun(const UiText& text, const Font& font, Vec2 offset, Color color, Color outline,
                           UiGeometry& out) {
    // A wider outline lowers the outer threshold: 2 pixels at a falloff of 0.1 per pixel put it
    // 0.2 below the glyph's edge, but not under kOutermostEdge. Without an outline both edges
    // coincide.
    const float outer = text.outlineWidth > 0.0f
                            ? std::max(Font::kEdge - text.outlineWidth * font.FalloffPerPixel(text.size),
                                       kOutermostEdge)
                            : Font::kEdge;
    const Vec2 field{Font::kEdge, outer};
    const Vec2 origin = text.position + offset;
    float penX = origin.x;
    char32_t previous = 0;
    // The loop has no step of its own: NextCodepoint moves `at` on, and Place moves the pen.
    for (std::size_t at = 0; at < text.text.size();) {
        const char32_t codepoint = Font::NextCodepoint(text.text, at);
        const GlyphQuad glyph = font.Place(codepoint, previous, text.size, penX);
        previous = codepoint;
        if (glyph.max.x <= glyph.min.x || glyph.max.y <= glyph.min.y)
            continue;  // spaces
        UseTexture(&font.Atlas(), out);
        // The glyph's x already includes the pen, which started at the origin; its y is relative
        // to the baseline, so only y gets the origin added.
        const Vec2 min(glyph.min.x, origin.y + glyph.min.y), max(glyph.max.x, origin.y + glyph.max.y);
        const Vec2 corners[4] = {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)};
        const Vec2 uvs[4] = {glyph.uvMin, Vec2(glyph.uvMax.x, glyph.uvMin.y), glyph.uvMax,
                             Vec2(glyph.uvMin.x, glyph.uvMax.y)};
        for (int corner : kCorners) {
            out.vertices.push_back(UiVertex{corners[corner], uvs[corner], color, outline, field});
        }
        out.batches.back().vertexCount += 6;
    }
}

}  // namespace Norix
