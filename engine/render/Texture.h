// An RGBA image in memory (8 bits per channel, straight alpha, rows from the top), drawn by the UI layer and
// written by screenshots. The GPU copy is made and refreshed by the renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace Norix {

class Texture final : public Object {
public:
    Texture() = default;
    // A width x height image filled with `fill`; sizes below zero count as zero.
    Texture(int width, int height, Color fill = Color{0.0f, 0.0f, 0.0f, 0.0f});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // width * height * 4 bytes, row 0 at the top.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Replaces the image; false (and no change) when `rgba` does not hold width * height * 4 bytes.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // Pixel (x, y) from the top-left; outside the image reads transparent black.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Copies `source` with its top-left corner at (x, y) and repeats its edge pixels `bleed` pixels further
    // out (so filtering at its edges never picks up a neighbour's pixels); what falls outside is cut off.
    void CopyFrom(const Texture& source, int x, int y, int bleed = 0);

    // Changes whenever the pixels do.
    std::uint64_t Version() const { return version_; }

    // One white pixel: plain-colour quads draw with it.
    static const Texture& White();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace Norix
