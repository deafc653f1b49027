// Pixel storage and access.
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Norix {

namespace {
// Holds an image as tightly packed RGBA bytes, pixel (x, y) starting at byte (y * width + x) * 4.
// Colours are clamped and rounded to bytes when written and divided by 255 when read. Successful
// edits raise a version number, by which a copy held elsewhere can tell that it is stale.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = rgba[i % 4];
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 0 || height < 0)
        return false;
    // A 2 x 3 image needs exactly 24 bytes. The sizes are widened before multiplying so that the
    // product does not overflow int.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& color) {
    // A write outside the image is dropped and leaves the version alone.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    ++version_;
}

void Texture::CopyFrom(const Texture& source, int x, int y, int bleed) {
    if (source.Empty())
        return;
    bleed = std::max(bleed, 0);
    for (int row = -bleed; row < source.height_ + bleed; ++row) {
        const int targetY = y + row;
        if (targetY < 0 || targetY >= height_)
            continue;
        // Border rows repeat the nearest edge row: with height 10 and bleed 2, rows -2 and -1 read
        // row 0, rows 10 and 11 read row 9. The clamp needs at least one row, hence the early
        // return for an empty source.
        const int sourceY = std::clamp(row, 0, source.height_ - 1);
        for (int column = -bleed; column < source.width_ + bleed; ++column) {
            const int targetX = x + column;
            if (targetX < 0 || targetX >= width_)
                continue;
            const int sourceX = std::clamp(column, 0, source.width_ - 1);
            const std::uint8_t* from = &source.pixels_[(static_cast<std::size_t>(sourceY) * source.width_ + sourceX) * 4];
            std::copy(from, from + 4, &pixels_[(static_cast<std::size_t>(targetY) * width_ + targetX) * 4]);
        }
    }
    ++version_;
}

// Built on the first call and shared from then on, so its address is stable and batches can be
// matched by pointer.
const Texture& Texture::White() {
    static const Texture white(1, 1, Color{1.0f, 1.0f, 1.0f, 1.0f});
    return white;
}

}  // namespace Norix
