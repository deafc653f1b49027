// Packs sprite pictures into a few large textures (pages), so a screen of icons, panels and bars draws in few
// batches. Each picture keeps a bled border, so filtering never mixes in its neighbours, and its colours are
// stored premultiplied by alpha, so filtering soft edges never darkens them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

namespace Norix {

// Where a sprite's picture lies: a texture and its area in uvs, (0, 0) at the texture's bottom-left.
struct SpriteFrame {
    const Texture* texture = nullptr;
    Vec2 uvMin{0.0f};
    Vec2 uvMax{1.0f};
    // A uv of the sprite's own square ((0, 0) its bottom-left) in the texture.
    Vec2 Map(Vec2 uv) const { return uvMin + uv * (uvMax - uvMin); }
};

class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kBleed = 2;  // pixels repeated round each picture

    // Copies `picture` into a page (opening a new one when the pages are full) and returns where it lies.
    // A picture too large for a page is kept as a texture of its own. The atlas owns what the frame points to.
    SpriteFrame Add(std::unique_ptr<Texture> picture);
    std::size_t PageCount() const { return pages_.size(); }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        ShelfPacker packer{kPageSize, kPageSize};
    };

    SpriteFrame Place(Page& page, const Texture& picture, glm::ivec2 corner) const;

    std::vector<Page> pages_;
    std::vector<std::unique_ptr<Texture>> singles_;  // pictures larger than a page
};

}  // namespace Norix
