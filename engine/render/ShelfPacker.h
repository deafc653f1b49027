// Packs rectangles into an area of fixed width, row by row ("shelves"), growing downwards up to a height
// limit: glyphs into a font atlas, sprites into atlas pages. Pixels; (0, 0) is the top-left corner.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace Norix {

class ShelfPacker {
public:
    ShelfPacker(int width, int maxHeight) : width_(width), maxHeight_(maxHeight) {}

    // The top-left corner of a free width x height area, or nothing when it does not fit.
    std::optional<glm::ivec2> Pack(int width, int height);
    // How far down the packed areas reach.
    int UsedHeight() const { return usedHeight_; }
    int Width() const { return width_; }

private:
    struct Shelf {
        int y;
        int height;
        int x;  // where the next area on it starts
    };

    int width_;
    int maxHeight_;
    int usedHeight_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace Norix
