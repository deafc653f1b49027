// UI triangles: quads keep their corners and take their sprite's atlas area, sprites resolve to pictures, and
// batches split only where the texture changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Font.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/UiMeshBuilder.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/engine/render/InstalledFonts.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::UiQuad;
using Norix::Vec2;

// Checks how a UI draw list becomes vertices and texture batches, for sprites as well as for text.
// The fixture points the asset data root at the test's own data directory, so a PNG written below
// its sprites folder can be found by name through the sprite library. Build and BuildText wrap
// primitives in a draw list, run the mesh builder with that library and return the geometry for
// the test to inspect. Tests put a picture on disk before the first build or lookup that names it.
class UiMeshBuilderTest : public NorixTest::EngineFixture {
protected:
    // The base setup has to come first, because the next line already asks the engine for a
    // subsystem. Creating sprites/hud also creates sprites itself, so names with and without the
    // hud/ prefix can be written.
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().GetSubsystem<Norix::AssetDatabase>().SetDataRoot(DataDir());
        std::filesystem::create_directories(DataDir() / "sprites" / "hud");
    }

    Norix::SpriteLibrary& Sprites() { return GetEngine().GetSubsystem<Norix::SpriteLibrary>(); }

    // The name may hold a folder, as in "hud/coin", but that folder must exist already. The
    // function returns void because ASSERT_TRUE leaves it with a plain return.
    void WriteSprite(const std::string& name, Norix::Color color) {
        Norix::Texture texture(2, 2, color);
        ASSERT_TRUE(Norix::PngCodec::WriteFile(texture, (DataDir() / "sprites" / (name + ".png")).string()));
    }

    // Sprite names are views: tests pass literals, which outlive the draw list.
    static UiQuad Quad(std::string_view sprite = {}, float alpha = 1.0f) {
        UiQuad quad;
        // A rectangle 100 wide and 50 high. Corners and uvs pair up by index, so corner 0 at (10,
        // 20) carries uv (0, 0) and corner 2 at (110, 70) carries uv (1, 1).
        quad.corners = {Vec2(10, 20), Vec2(110, 20), Vec2(110, 70), Vec2(10, 70)};
        quad.uvs = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
        quad.color = Norix::Color{1, 1, 1, alpha};
        quad.sprite = sprite;
        return quad;
    }

    // The atlas pixel under a uv of the sprite's own square.
    static Norix::Color PixelAt(const Norix::SpriteFrame& frame, Vec2 uv) {
        // Map turns a uv within the sprite into a uv on the whole atlas page, where the sprite
        // fills only a part.
        const Vec2 at = frame.Map(uv);
        const Norix::Texture& page = *frame.texture;
        // Pixel rows count from the opposite edge to uv y, hence 1 - y: on a page 100 pixels high,
        // y 0.25 reads row 75. Callers pass the sprite's middle, which stays clear of neighbouring
        // sprites and of the index one past the last row.
        return page.GetPixel(static_cast<int>(at.x * page.Width()), static_cast<int>((1.0f - at.y) * page.Height()));
    }

    // The fonts are left empty, which is enough here because this helper is only given quads; text
    // goes through BuildText.
    Norix::UiGeometry Build(std::initializer_list<Norix::UiPrimitive> primitives) {
        Norix::UiDrawList list;
        list.primitives.assign(primitives.begin(), primitives.end());
        Norix::UiGeometry geometry;
        Norix::UiMeshBuilder::Build(list, Norix::UiFonts{}, Sprites(), geometry);
        return geometry;
    }
};

TEST_F(UiMeshBuilderTest, QuadBecomesTwoTrianglesOverItsCorners) {
    WriteSprite("hud/coin", Norix::Color{1, 0.8f, 0, 1});
    const auto geometry = Build({Quad("hud/coin")});
    ASSERT_EQ(geometry.batches.size(), 1u);
    ASSERT_EQ(geometry.vertices.size(), 6u);
    // The quad is cut along the diagonal from corner 0 to corner 2, giving corners 0, 1, 2 and
    // then 0, 2, 3. Both triangles run the same way round, and the uvs below follow the same
    // order.
    const Vec2 expected[6] = {Vec2(10, 20), Vec2(110, 20), Vec2(110, 70),
                              Vec2(10, 20), Vec2(110, 70), Vec2(10, 70)};
    const Vec2 uvs[6] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)};
    // Looked up after the build, so the vertices are compared with the frame the library holds for
    // that name.
    const Norix::SpriteFrame* coin = Sprites().Find("hud/coin");
    ASSERT_NE(coin, nullptr);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(geometry.vertices[i].position, expected[i]);
        EXPECT_EQ(geometry.vertices[i].uv, coin->Map(uvs[i])) << "the sprite's own corner in the atlas";
    }
    EXPECT_EQ(geometry.batches[0].texture, coin->texture);
    EXPECT_EQ(PixelAt(*coin, Vec2(0.5f)), (Norix::Color{1, 0.8f, 0, 1}));
}

TEST_F(UiMeshBuilderTest, BatchesSplitOnlyWhereTheTextureChanges) {
    WriteSprite("icon", Norix::Color{0, 1, 0, 1});
    // Seven quads go in and six are drawn: two plain, two with the icon, then the missing sprite
    // and a plain one. At 6 vertices each, that makes three batches of 12.
    const auto geometry =
        Build({Quad(), Quad(), Quad("icon"), Quad("icon"), Quad({}, 0.0f), Quad("missing"), Quad()});
    ASSERT_EQ(geometry.batches.size(), 3u);
    EXPECT_EQ(geometry.batches[0].texture, &Norix::Texture::White());
    EXPECT_EQ(geometry.batches[0].vertexCount, 12u);
    // The first batch fills vertices 0 to 11, so the second starts at 12.
    EXPECT_EQ(geometry.batches[1].firstVertex, 12u);
    EXPECT_EQ(geometry.batches[1].vertexCount, 12u);
    // The invisible quad is left out; the missing sprite draws plain, joining the last batch.
    EXPECT_EQ(geometry.batches[2].texture, &Norix::Texture::White());
    EXPECT_EQ(geometry.batches[2].vertexCount, 12u);
}

TEST_F(UiMeshBuilderTest, BadSpritesWarnOnceAndDrawPlain) {
    // The stream is a temporary, so it is closed and the file written out at the end of this
    // statement, before any lookup.
    std::ofstream(DataDir() / "sprites" / "broken.png") << "not a picture";
    struct Case {
        const char* name;
        const char* warning;
    };
    // Only the start of each warning is listed; the reason after the colon is not compared. The
    // cases are a file that is not there, a file that is no PNG, and a name that climbs out of the
    // sprites folder.
    const Case cases[] = {
        {"absent", "Sprite \"absent\" cannot be loaded: "},
        {"broken", "Sprite \"broken\" (sprites/broken.png) is not a readable PNG: "},
        {"../../secrets", "Sprite \"../../secrets\" cannot be loaded: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sprites().Find(c.name), nullptr) << c.name;
        // The second lookup must give null again without adding a second warning, which the count
        // below checks.
        EXPECT_EQ(Sprites().Find(c.name), nullptr) << c.name;
        std::size_t warnings = 0;
        for (const auto& message : Logs().Messages(Norix::LogLevel::Warning)) {
            // Searching backwards from position 0 can match only at the start of the message, so
            // this is a prefix test.
            if (message.rfind(c.warning, 0) == 0)
                ++warnings;
        }
        EXPECT_EQ(warnings, 1u) << c.name;
    }
}

TEST_F(UiMeshBuilderTest, SpritesMadeInCodeReplaceFiles) {
    WriteSprite("dot", Norix::Color{1, 0, 0, 1});
    EXPECT_EQ(PixelAt(*Sprites().Find("dot"), Vec2(0.5f)), (Norix::Color{1, 0, 0, 1}));
    // The library takes over the texture. The name has been looked up already, so this also shows
    // that a sprite loaded from its file gives way to the new one.
    Sprites().Add("dot", std::make_unique<Norix::Texture>(1, 1, Norix::Color{0, 0, 1, 1}));
    EXPECT_EQ(PixelAt(*Sprites().Find("dot"), Vec2(0.5f)), (Norix::Color{0, 0, 1, 1}));
}

Norix::UiText Text(std::string_view text, Norix::FontStyle style = Norix::FontStyle::Regular) {
    Norix::UiText run;
    run.text = text;
    run.position = {100, 200};
    // The outline cases depend on this size: it equals the size the font is baked at, so a width
    // in pixels needs no further scaling there.
    run.size = 40;
    run.color = {1, 1, 1, 1};
    run.style = style;
    return run;
}

Norix::UiGeometry BuildText(const Norix::UiText& text, const Norix::UiFonts& fonts, Norix::SpriteLibrary& sprites) {
    Norix::UiDrawList list;
    list.primitives.emplace_back(text);
    Norix::UiGeometry geometry;
    Norix::UiMeshBuilder::Build(list, fonts, sprites, geometry);
    return geometry;
}

TEST_F(UiMeshBuilderTest, TextCarriesItsGlyphEdgeAndItsOutlineEdge) {
    const Norix::Font* font = NorixTest::RegularFont();
    ASSERT_NE(font, nullptr);
    const Norix::UiFonts fonts{font, nullptr};
    struct Case {
        const char* name;
        float outline;
        float outerEdge;
    };
    // Without an outline the outer edge equals the glyph edge. Each pixel of width lowers it by
    // kFalloff, and 40 pixels would go below kOutermostEdge, so the value stops there.
    const Case cases[] = {
        {"NoOutline", 0.0f, Norix::Font::kEdge},
        {"FourPixels", 4.0f, Norix::Font::kEdge - 4.0f * Norix::Font::kFalloff},  // baked at 40, drawn at 40
        {"WiderThanTheFieldIsCut", 40.0f, Norix::UiMeshBuilder::kOutermostEdge},
    };
    for (const Case& c : cases) {
        Norix::UiText text = Text("Hi");
        text.outlineWidth = c.outline;
        text.outlineColor = {0.1f, 0.2f, 0.3f, 1};
        const Norix::UiGeometry geometry = BuildText(text, fonts, Sprites());
        // Two glyphs at 6 vertices each. The outline adds no geometry of its own: its edge and
        // colour travel in the same vertices as the glyph.
        ASSERT_EQ(geometry.vertices.size(), 12u) << c.name;
        for (const Norix::UiVertex& vertex : geometry.vertices) {
            EXPECT_FLOAT_EQ(vertex.field.x, Norix::Font::kEdge) << c.name;
            EXPECT_NEAR(vertex.field.y, c.outerEdge, 1e-5f) << c.name;
            EXPECT_EQ(vertex.outlineColor, text.outlineColor) << c.name;
        }
    }
    const auto geometry = Build({Quad()});
    EXPECT_EQ(geometry.vertices[0].field, Vec2(0.0f)) << "sprites are no text";
}

TEST_F(UiMeshBuilderTest, AShadowIsTheRunDrawnFirstOffsetInItsColour) {
    const Norix::UiFonts fonts{NorixTest::RegularFont(), nullptr};
    ASSERT_NE(fonts[0], nullptr);
    Norix::UiText text = Text("A");
    // Built before the shadow is set, to give the positions that both halves of the shadowed run
    // are measured against.
    const Norix::UiGeometry plain = BuildText(text, fonts, Sprites());
    text.shadowOffset = {3, -5};
    text.shadowColor = {0, 0, 0, 0.4f};
    const Norix::UiGeometry shadowed = BuildText(text, fonts, Sprites());
    ASSERT_EQ(plain.vertices.size(), 6u);
    ASSERT_EQ(shadowed.vertices.size(), 12u);
    ASSERT_EQ(shadowed.batches.size(), 1u) << "shadow and text share the atlas";
    // Vertices 0 to 5 are the shadow and 6 to 11 the text itself. The order matters, since what
    // comes later in the batch is drawn over what came before.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(shadowed.vertices[i].position, plain.vertices[i].position + Vec2(3, -5));
        EXPECT_EQ(shadowed.vertices[i].color, text.shadowColor);
        EXPECT_EQ(shadowed.vertices[i + 6].position, plain.vertices[i].position);
        EXPECT_EQ(shadowed.vertices[i + 6].color, text.color);
    }
}

TEST_F(UiMeshBuilderTest, BoldTextUsesTheBoldFontOrElseTheRegularOne) {
    const Norix::Font* regular = NorixTest::RegularFont();
    const Norix::Font* bold = NorixTest::BoldFont();
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    const Norix::UiText text = Text("MAX", Norix::FontStyle::Bold);
    // The atlas address tells which font was used. at(0) throws when there is no batch, so a build
    // without output fails the test instead of reading past the end.
    EXPECT_EQ(BuildText(text, {regular, bold}, Sprites()).batches.at(0).texture, &bold->Atlas());
    EXPECT_EQ(BuildText(text, {regular, nullptr}, Sprites()).batches.at(0).texture, &regular->Atlas());
    EXPECT_TRUE(BuildText(text, {nullptr, nullptr}, Sprites()).vertices.empty()) << "no font: no text";
}

}  // namespace
