// Turns the UI's draw list into triangles for the GPU: two per quad and two per glyph, with sprites resolved
// to their atlas areas; consecutive primitives that share a texture share a batch (one draw call). Text
// carries its distance-field edges per vertex, so outlines and plain sprites batch alike. Headless.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/UiDrawList.h"

namespace Norix {

class Font;
class SpriteLibrary;
class Texture;
struct SpriteFrame;

struct UiVertex {
    Vec2 position{0.0f};  // screen pixels, origin bottom-left
    Vec2 uv{0.0f};        // (0, 0) at the texture's bottom-left
    Color color;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // text only
    // Text only: the atlas alpha of the glyph's edge (x) and of the outline's outer edge (y). x = 0: not text,
    // the texture is drawn as it is.
    Vec2 field{0.0f};
};

struct UiBatch {
    const Texture* texture = nullptr;  // never null: plain colour uses Texture::White()
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;  // a multiple of three (a triangle list)
};

struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    void Clear() {
        vertices.clear();
        batches.clear();
    }
};

// The font of each weight, not owned; a weight without one uses the regular font.
using UiFonts = std::array<const Font*, kFontStyleCount>;

class UiMeshBuilder {
public:
    // Fills `out` from `list` (reusing its storage). Sprites come from `sprites` (an unknown one draws plain);
    // without a font, text is left out.
    static void Build(const UiDrawList& list, const UiFonts& fonts, SpriteLibrary& sprites, UiGeometry& out);

    // An outline reaches at most this close to the end of the distance field (atlas alpha).
    static constexpr float kOutermostEdge = 0.04f;

private:
    // The last sprite looked up: a 9-sliced image's quads name the same one.
    struct SpriteLookup {
        std::string_view name;
        const SpriteFrame* frame = nullptr;
    };

    static void AddQuad(const UiQuad& quad, const SpriteFrame* frame, UiGeometry& out);
    static void AddText(const UiText& text, const Font& font, UiGeometry& out);
    static void AddRun(const UiText& text, const Font& font, Vec2 offset, Color color, Color outline,
                       UiGeometry& out);
    static void UseTexture(const Texture* texture, UiGeometry& out);
};

}  // namespace Norix
