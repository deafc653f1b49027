// Quads split along their 0-2 diagonal (convex corners in order); glyphs sit on the text run's baseline.
#include "engine/render/UiMeshBuilder.h"

#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

namespace Norix {

void UiMeshBuilder::Build(const UiDrawList& list, const Font* font, SpriteLibrary& sprites, UiGeometry& out) {
    out.Clear();
    for (const UiPrimitive& primitive : list.primitives) {
        if (const auto* quad = std::get_if<UiQuad>(&primitive)) {
            AddQuad(*quad, sprites.Find(quad->sprite), out);
        } else if (font) {
            AddText(std::get<UiText>(primitive), *font, out);
        }
    }
}

void UiMeshBuilder::UseTexture(const Texture* texture, UiGeometry& out) {
    if (!texture)
        texture = &Texture::White();
    if (out.batches.empty() || out.batches.back().texture != texture)
        out.batches.push_back(UiBatch{texture, out.vertices.size(), 0});
}

void UiMeshBuilder::AddQuad(const UiQuad& quad, const Texture* texture, UiGeometry& out) {
    if (quad.color.a <= 0.0f)
        return;
    UseTexture(texture, out);
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        const auto i = static_cast<std::size_t>(corner);
        out.vertices.push_back(UiVertex{quad.corners[i], texture ? quad.uvs[i] : Vec2(0.5f), quad.color});
    }
    out.batches.back().vertexCount += 6;
}

void UiMeshBuilder::AddText(const UiText& text, const Font& font, UiGeometry& out) {
    if (text.color.a <= 0.0f || text.size <= 0.0f || text.text.empty())
        return;
    float penX = text.position.x;
    char32_t previous = 0;
    for (char32_t codepoint : Font::DecodeUtf8(text.text)) {
        const GlyphQuad glyph = font.Place(codepoint, previous, text.size, penX);
        previous = codepoint;
        if (glyph.max.x <= glyph.min.x || glyph.max.y <= glyph.min.y)
            continue;  // spaces
        UiQuad quad;
        const Vec2 min(glyph.min.x, text.position.y + glyph.min.y),
            max(glyph.max.x, text.position.y + glyph.max.y);
        quad.corners = {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)};
        quad.uvs = {glyph.uvMin, Vec2(glyph.uvMax.x, glyph.uvMin.y), glyph.uvMax,
                    Vec2(glyph.uvMin.x, glyph.uvMax.y)};
        quad.color = text.color;
        AddQuad(quad, &font.Atlas(), out);
    }
}

}  // namespace Norix
