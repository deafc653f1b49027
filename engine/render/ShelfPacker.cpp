// A shelf tall enough with room left takes an area, preferring shelves it fills at least half-way, so tiny
// glyphs do not waste tall shelves while there is room for new ones.
#include "engine/render/ShelfPacker.h"

namespace Norix {

std::optional<glm::ivec2> ShelfPacker::Pack(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_)
        return std::nullopt;
    const auto take = [width](Shelf& shelf) {
        const glm::ivec2 corner{shelf.x, shelf.y};
        shelf.x += width;
        return corner;
    };
    Shelf* loose = nullptr;
    for (Shelf& shelf : shelves_) {
        if (height > shelf.height || shelf.x + width > width_)
            continue;
        if (height * 2 > shelf.height)
            return take(shelf);
        if (!loose)
            loose = &shelf;
    }
    if (usedHeight_ + height <= maxHeight_) {
        shelves_.push_back({usedHeight_, height, 0});
        usedHeight_ += height;
        return take(shelves_.back());
    }
    if (loose)
        return take(*loose);
    return std::nullopt;
}

}  // namespace Norix
