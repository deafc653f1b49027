// Turns the UI's draw list into triangles for the GPU: two per quad and two per glyph, with sprites resolved
// to pictures; consecutive primitives that share a texture share a batch (one draw call). Headless.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

namespace Norix {

class Font;
class SpriteLibrary;
class Texture;

struct UiVertex {
    Vec2 position{0.0f};  // screen pixels, origin bottom-left
    Vec2 uv{0.0f};        // (0, 0) at the texture's bottom-left
    Color color;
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

class UiMeshBuilder {
public:
    // Fills `out` from `list`. Sprites come from `sprites` (an unknown one draws plain); without a font,
    // text is left out.
    static void Build(const UiDrawList& list, const Font* font, SpriteLibrary& sprites, UiGeometry& out);

private:
    static void AddQuad(const UiQuad& quad, const Texture* texture, UiGeometry& out);
    static void AddText(const UiText& text, const Font& font, UiGeometry& out);
    static void UseTexture(const Texture* texture, UiGeometry& out);
};

}  // namespace Norix
