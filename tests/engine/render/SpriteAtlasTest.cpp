// Sprite packing: areas never overlap, pictures land whole with their edges bled outwards and their colours
// premultiplied, and a frame's uvs name exactly the picture's pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ShelfPacker.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using Norix::Color;
using Norix::ShelfPacker;
using Norix::SpriteAtlas;
using Norix::Texture;
using Norix::Vec2;

// Checks sprite packing at two levels: ShelfPacker, which hands out corners inside a fixed area,
// and SpriteAtlas, which copies pictures into shared pages and returns frames of a texture and
// uvs. The packer cases form a table run by one parameterised test with a fresh packer per case,
// so the order of sizes matters within a case but not between cases. The atlas tests read the page
// back through a frame's uvs, and PagePixel turns those, whose y grows upwards, into pixel rows
// counted from the top.
struct PackCase {
    const char* name;
    std::vector<glm::ivec2> sizes;
    // One expected corner per entry of sizes, in the same order; nullopt means Pack must refuse
    // that area.
    std::vector<std::optional<glm::ivec2>> corners;
};

class ShelfPackerTest : public ::testing::TestWithParam<PackCase> {};

// A 100 x 100 area.
TEST_P(ShelfPackerTest, PacksRowByRowUntilFull) {
    const PackCase& c = GetParam();
    ShelfPacker packer(100, 100);
    // A case with lists of different lengths stops here, before the loop could index corners past
    // its end.
    ASSERT_EQ(c.sizes.size(), c.corners.size());
    // The areas go into one packer, so each corner depends on those before it. In the first case
    // two widths of 40 leave 20 of the 100, so the third area starts a row at y 30.
    for (std::size_t i = 0; i < c.sizes.size(); ++i)
        EXPECT_EQ(packer.Pack(c.sizes[i].x, c.sizes[i].y), c.corners[i]) << c.name << " area " << i;
}

// In AMuchShorterArea the 50 x 10 area would fit beside the 50 x 60 one but goes to y 60. In
// WhenFull the shelves of 60 and 40 use up the height, so the 30 x 10 area falls back to the free
// width at (50, 0).
INSTANTIATE_TEST_SUITE_P(
    Packing, ShelfPackerTest,
    ::testing::Values(
        PackCase{"SameHeightsShareAShelf", {{40, 30}, {40, 30}, {40, 30}}, {glm::ivec2(0, 0), glm::ivec2(40, 0), glm::ivec2(0, 30)}},
        PackCase{"ATallerAreaOpensANewShelf", {{40, 30}, {40, 50}}, {glm::ivec2(0, 0), glm::ivec2(0, 30)}},
        PackCase{"AMuchShorterAreaPrefersANewShelf", {{50, 60}, {50, 10}}, {glm::ivec2(0, 0), glm::ivec2(0, 60)}},
        PackCase{"WhenFullAShorterAreaFillsATallShelf",
                 {{50, 60}, {100, 40}, {30, 10}},
                 {glm::ivec2(0, 0), glm::ivec2(0, 60), glm::ivec2(50, 0)}},
        PackCase{"TooLargeOrEmptyAreasDoNotFit", {{101, 10}, {10, 101}, {0, 10}}, {std::nullopt, std::nullopt, std::nullopt}},
        PackCase{"AFullAreaTakesNoMore", {{100, 100}, {1, 1}}, {glm::ivec2(0, 0), std::nullopt}}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// The page pixel under a uv of the whole page.
Color PagePixel(const Texture& page, Vec2 uv) {
    // The cast truncates to the pixel containing the point, so callers aim at pixel centres, where
    // rounding cannot tip the sample into a neighbour.
    return page.GetPixel(static_cast<int>(uv.x * static_cast<float>(page.Width())),
                         static_cast<int>((1.0f - uv.y) * static_cast<float>(page.Height())));
}

// A 4 x 2 picture: red on the left half, green on the right, the bottom-right pixel half transparent blue.
std::unique_ptr<Texture> TwoTone() {
    auto picture = std::make_unique<Texture>(4, 2, Color{1, 0, 0, 1});
    for (int y = 0; y < 2; ++y) {
        picture->SetPixel(2, y, Color{0, 1, 0, 1});
        picture->SetPixel(3, y, Color{0, 1, 0, 1});
    }
    // Has to follow the loop, which paints this pixel green as well.
    picture->SetPixel(3, 1, Color{0, 0, 1, 0.5f});
    return picture;
}

TEST(SpriteAtlasTest, AFrameNamesThePicturesPixelsWithItsEdgesBledAndColoursPremultiplied) {
    SpriteAtlas atlas;
    const Norix::SpriteFrame frame = atlas.Add(TwoTone());
    ASSERT_NE(frame.texture, nullptr);
    const Texture& page = *frame.texture;
    EXPECT_EQ(page.Width(), SpriteAtlas::kPageSize);
    const float texel = 1.0f / static_cast<float>(SpriteAtlas::kPageSize);
    EXPECT_NEAR((frame.uvMax.x - frame.uvMin.x) / texel, 4.0f, 1e-3f);
    EXPECT_NEAR((frame.uvMax.y - frame.uvMin.y) / texel, 2.0f, 1e-3f);

    // Half a texel inwards from a corner of the frame is the centre of the picture's corner pixel.
    const Vec2 half(texel * 0.5f);
    EXPECT_EQ(PagePixel(page, frame.Map({0, 1}) + Vec2(half.x, -half.y)), (Color{1, 0, 0, 1})) << "top-left";
    EXPECT_EQ(PagePixel(page, frame.Map({1, 1}) + Vec2(-half.x, -half.y)), (Color{0, 1, 0, 1})) << "top-right";
    const Color blue = PagePixel(page, frame.Map({1, 0}) + Vec2(-half.x, half.y));
    // Full blue times alpha 0.5 is 0.5; without premultiplying it would read 1.
    EXPECT_NEAR(blue.b, 0.5f, 0.01f) << "bottom-right, premultiplied";
    EXPECT_NEAR(blue.a, 0.5f, 0.01f);
    // One and two pixels beyond the picture repeat its edge.
    for (int out = 1; out <= SpriteAtlas::kBleed; ++out) {
        // Whole texels from the corner pixel's centre: leftwards from the top-left and upwards
        // from the top-right, so a bled column and a bled row are both sampled.
        const float step = texel * static_cast<float>(out);
        EXPECT_EQ(PagePixel(page, frame.Map({0, 1}) + Vec2(half.x - step, -half.y)), (Color{1, 0, 0, 1}));
        EXPECT_EQ(PagePixel(page, frame.Map({1, 1}) + Vec2(-half.x, -half.y + step)), (Color{0, 1, 0, 1}));
    }
}

TEST(SpriteAtlasTest, PicturesShareAPageWithoutOverlapAndHugeOnesKeepTheirOwnTexture) {
    SpriteAtlas atlas;
    std::vector<Norix::SpriteFrame> frames;
    // Sizes grow from 100 x 60 to 233 x 117, so no two pictures are alike.
    for (int i = 0; i < 20; ++i)
        frames.push_back(atlas.Add(std::make_unique<Texture>(100 + i * 7, 60 + i * 3, Color{1, 1, 1, 1})));
    for (std::size_t a = 0; a < frames.size(); ++a) {
        EXPECT_EQ(frames[a].texture, frames[0].texture) << "one page holds them all";
        for (std::size_t b = a + 1; b < frames.size(); ++b) {
            // Two rectangles are apart if one ends before the other starts on either axis;
            // touching edges count as apart.
            const bool apart = frames[a].uvMax.x <= frames[b].uvMin.x || frames[b].uvMax.x <= frames[a].uvMin.x ||
                               frames[a].uvMax.y <= frames[b].uvMin.y || frames[b].uvMax.y <= frames[a].uvMin.y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    }
    EXPECT_EQ(atlas.PageCount(), 1u);

    const Norix::SpriteFrame huge = atlas.Add(std::make_unique<Texture>(SpriteAtlas::kPageSize, 8));
    ASSERT_NE(huge.texture, nullptr);
    EXPECT_EQ(huge.texture->Width(), SpriteAtlas::kPageSize);
    EXPECT_EQ(huge.uvMin, Vec2(0.0f));
    // On a shared page a picture 8 pixels high would span only a sliver of v, so uvs of 0 to 1
    // show that it has its own texture.
    EXPECT_EQ(huge.uvMax, Vec2(1.0f));
    EXPECT_EQ(atlas.PageCount(), 1u);
}

}  // namespace
