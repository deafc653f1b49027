// Textures and PNG files: exact round trips, and damaged files refused with a message.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"

namespace {

using Norix::Color;
using Norix::PngCodec;
using Norix::Texture;

// 5x3, black with a red top-left and a half-transparent blue bottom-right pixel.
void Paint(Texture& texture) {
    // SetPixels sets the size and takes four bytes per pixel, here 60. All zeros is transparent
    // black, so the loop then makes each pixel opaque.
    texture.SetPixels(5, 3, std::vector<std::uint8_t>(5 * 3 * 4, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            texture.SetPixel(x, y, Color{0, 0, 0, 1});
    texture.SetPixel(0, 0, Color{1, 0, 0, 1});
    texture.SetPixel(4, 2, Color{0, 0, 1, 0.5f});
}

TEST(Texture, PixelsOutsideReadTransparentAndWritesAreIgnored) {
    Texture texture;
    Paint(texture);
    // Taken after painting, so a rise can come only from the two writes outside the picture.
    const auto version = texture.Version();
    texture.SetPixel(-1, 0, Color{1, 1, 1, 1});
    texture.SetPixel(5, 0, Color{1, 1, 1, 1});
    EXPECT_EQ(texture.Version(), version);
    // Rows run from 0 to 2, so y 3 is the first one outside.
    EXPECT_EQ(texture.GetPixel(0, 3), (Color{0, 0, 0, 0}));
    // A 2 x 2 picture needs 16 bytes; 15 are refused and the old size stays.
    EXPECT_FALSE(texture.SetPixels(2, 2, std::vector<std::uint8_t>(15)));
    EXPECT_EQ(texture.Width(), 5);
}

TEST(PngCodec, RoundTripKeepsEveryPixel) {
    Texture original;
    Paint(original);
    Texture decoded;
    std::string error;
    ASSERT_TRUE(PngCodec::Decode(PngCodec::Encode(original), decoded, &error)) << error;
    EXPECT_EQ(decoded.Width(), 5);
    EXPECT_EQ(decoded.Height(), 3);
    EXPECT_EQ(decoded.Pixels(), original.Pixels());

    const auto path = std::filesystem::temp_directory_path() / "norix-png-test.png";
    ASSERT_TRUE(PngCodec::WriteFile(original, path.string(), &error)) << error;
    // A fresh texture, so the match below cannot come from the earlier decode.
    Texture read;
    ASSERT_TRUE(PngCodec::ReadFile(path.string(), read, &error)) << error;
    EXPECT_EQ(read.Pixels(), original.Pixels());
    std::filesystem::remove(path);
}

TEST(PngCodec, DamagedDataIsRefusedAndLeavesTheTextureAlone) {
    Texture pattern;
    Paint(pattern);
    const std::vector<std::uint8_t> good = PngCodec::Encode(pattern);
    std::vector<std::uint8_t> hugeHeader = good;
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so byte 16 is the top byte of the big-endian width. The width of 5 becomes 0x7F000005,
    // over two billion.
    hugeHeader[16] = 0x7F;  // width's high byte: far beyond any sensible image
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {'n', 'o', 't', ' ', 'p', 'n', 'g'},
        std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
        hugeHeader,
    };
    for (const auto& bytes : damaged) {
        // The green pixel is a marker: a decoder that resized or cleared its target before failing
        // would lose it.
        Texture texture(1, 1, Color{0, 1, 0, 1});
        std::string error;
        EXPECT_FALSE(PngCodec::Decode(bytes, texture, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(texture.GetPixel(0, 0), (Color{0, 1, 0, 1}));
    }
    std::string error;
    Texture texture;
    EXPECT_FALSE(PngCodec::ReadFile("/nonexistent/folder/shot.png", texture, &error));
    // The message has to name the path, so that a log shows which file failed.
    EXPECT_NE(error.find("/nonexistent/folder/shot.png"), std::string::npos);
    EXPECT_FALSE(PngCodec::WriteFile(pattern, "/nonexistent/folder/shot.png", &error));
}

}  // namespace
