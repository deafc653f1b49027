// Pages are filled in order; a picture goes to the first page with room, so early pages stay dense.
#include "engine/render/SpriteAtlas.h"

namespace Norix {

namespace {
// Multiplies each added picture's colours by its alpha, then copies it with its border into the
// first page that has room, or keeps it as a texture of its own. Frames point at textures held by
// unique_ptr, so they survive the page and singles lists reallocating.
void Premultiply(Texture& picture) {
    std::vector<std::uint8_t> pixels = picture.Pixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
        // division would give 100.
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + 127) / 255);
    }
    picture.SetPixels(picture.Width(), picture.Height(), std::move(pixels));
}
}  // namespace

SpriteFrame SpriteAtlas::Add(std::unique_ptr<Texture> picture) {
    Premultiply(*picture);
    const int width = picture->Width() + 2 * kBleed;
    const int height = picture->Height() + 2 * kBleed;
    // The border counts, so the largest side that fits is 2044.
    if (width > kPageSize || height > kPageSize) {
        singles_.push_back(std::move(picture));
        return SpriteFrame{singles_.back().get()};
    }
    for (Page& page : pages_) {
        if (const auto corner = page.packer.Pack(width, height))
            return Place(page, *picture, *corner);
    }
    Page& page = pages_.emplace_back();
    page.texture = std::make_unique<Texture>(kPageSize, kPageSize);
    page.texture->SetName("Sprite atlas " + std::to_string(pages_.size()));
    // An empty page takes any size that passed the check above, so the result always holds a
    // corner.
    return Place(page, *picture, *page.packer.Pack(width, height));
}

SpriteFrame SpriteAtlas::Place(Page& page, const Texture& picture, glm::ivec2 corner) const {
    // The uvs leave the border out: at corner (0, 0) the picture starts at pixel (2, 2).
    const glm::ivec2 origin = corner + glm::ivec2(kBleed);
    page.texture->CopyFrom(picture, origin.x, origin.y, kBleed);
    const float side = static_cast<float>(kPageSize);
    // Rows run from the top; uvs from the bottom.
    const Vec2 uvMin{origin.x / side, 1.0f - static_cast<float>(origin.y + picture.Height()) / side};
    const Vec2 uvMax{static_cast<float>(origin.x + picture.Width()) / side, 1.0f - origin.y / side};
    return SpriteFrame{page.texture.get(), uvMin, uvMax};
}

}  // namespace Norix
