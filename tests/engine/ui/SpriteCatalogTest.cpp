// The sprite catalogue: the data's own loads whole; a damaged one is refused with the entry named, and the UI
// goes on drawing its images unsliced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataError.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

class SpriteCatalogTest : public UiFixture {
protected:
    // Points the asset database at the test's own directory and writes the catalogue there. The
    // directory is created first, as a file stream does not create missing ones. The stream is a
    // temporary, so it is flushed and closed at the end of its statement, before anything can read
    // the file. Call it before anything draws or looks up a sprite.
    void UseOwnData(const std::string& catalogue) {
        GetEngine().GetSubsystem<Norix::AssetDatabase>().SetDataRoot(DataDir());
        std::filesystem::create_directories(DataDir() / "sprites");
        std::ofstream(DataDir() / Norix::SpriteCatalog::kPath) << catalogue;
    }
};

// Leaves the data root as the fixture set it, so this checks the catalogue in use there and fails
// when a sprite named here is renamed or dropped.
TEST_F(SpriteCatalogTest, TheDataCatalogueDescribesTheUiSprites) {
    const Norix::SpriteCatalog& sprites = Ui().Sprites();
    const Norix::SpriteInfo* panel = sprites.Find("ui/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size, Norix::Vec2(96, 96));
    EXPECT_FALSE(panel->border.IsZero()) << "a panel is nine-sliced";
    for (const char* icon : {"ui/upgrade_ring", "ui/upgrade_tooth", "ui/upgrade_size", "ui/upgrade_spin",
                             "ui/upgrade_speed", "ui/upgrade_capacity", "ui/coin", "ui/rays", "ui/hand",
                             "ui/hand_pressed", "ui/joystick_base", "ui/joystick_knob"}) {
        // Non-fatal, so one run names every missing icon.
        EXPECT_NE(sprites.Find(icon), nullptr) << icon;
    }
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Error).empty());
}

// The catalogue text is only the entry that goes inside the sprites array; the test adds the
// wrapping. The last field is a piece of text the logged error must contain.
struct DamageCase {
    const char* name;
    const char* catalogue;
    const char* mentions;
};

class DamagedCatalogueTest : public SpriteCatalogTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCatalogueTest, IsRefusedWithTheFaultNamedAndImagesDrawUnsliced) {
    const DamageCase& c = GetParam();
    UseOwnData(std::string(R"({"type": "Norix.SpriteCatalog", "fields": {"sprites": [)") + c.catalogue + "]}}");
    Norix::Canvas& canvas = MakeCanvas();
    Norix::Image& panel = MakeImage(canvas.GetTransform(), "Panel", At({0, 0}, {300, 200}));
    panel.SetSprite("ui/panel");
    // Slicing is asked for on purpose: a sliced panel would need several quads, so the single quad
    // below shows the fallback to drawing it whole.
    panel.SetType(Norix::Image::ImageType::Sliced);

    EXPECT_EQ(Quads().size(), 1u) << "drawn whole";
    EXPECT_EQ(Ui().Sprites().Find("ui/panel"), nullptr);
    const std::vector<std::string> errors = Logs().Messages(Norix::LogLevel::Error);
    // The catalogue is used twice by now, by the drawing and by the lookup, yet the fault may be
    // logged only once. The check is fatal because the lines below index the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sprites/sprites.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
}

// The first case expects the path to the fault, with the entry's index, name and field. In the
// second each border alone fits, but 60 + 60 = 120 exceeds the width of 96. The truncated entry
// never closes its braces, so the whole text is not valid JSON and the error can be tied only to
// the file.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedCatalogueTest,
    ::testing::Values(
        DamageCase{"NegativeBorder",
                   R"({"name": "ui/panel", "size": {"x": 96, "y": 96}, "border": {"left": -4}})",
                   "sprites[0] (\"ui/panel\").border"},
        DamageCase{"BordersWiderThanTheSprite",
                   R"({"name": "ui/panel", "size": {"x": 96, "y": 96}, "border": {"left": 60, "right": 60}})",
                   "wider than the sprite"},
        DamageCase{"NoSize", R"({"name": "ui/panel"})", "size"},
        DamageCase{"Truncated", R"({"name": "ui/panel", "size": {"x": 96)", "sprites.json"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A missing catalogue is a normal state, unlike a damaged one: nothing is written to the directory
// here, and not even a warning may appear.
TEST_F(SpriteCatalogTest, WithoutACatalogueTheUiHasAnEmptyOneAndSaysNothing) {
    GetEngine().GetSubsystem<Norix::AssetDatabase>().SetDataRoot(DataDir());
    EXPECT_EQ(Ui().Sprites().Count(), 0u);
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Error).empty());
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

// A zero width and an empty name are refused by an exception to the caller, where a damaged file
// is logged instead. Adding a name again is no error: the lookup then gives the later size, 20 x
// 10.
TEST_F(SpriteCatalogTest, EntriesAddedInCodeAreCheckedAlike) {
    Norix::SpriteCatalog& sprites = Ui().Sprites();
    EXPECT_THROW(sprites.Add({"code/bad", {0, 10}, {}}), Norix::DataError);
    EXPECT_THROW(sprites.Add({"", {10, 10}, {}}), Norix::DataError);
    sprites.Add({"code/dot", {10, 10}, {}});
    sprites.Add({"code/dot", {20, 10}, {2, 2, 2, 2}});
    ASSERT_NE(sprites.Find("code/dot"), nullptr);
    EXPECT_EQ(sprites.Find("code/dot")->size, Norix::Vec2(20, 10)) << "a later entry replaces an earlier one";
}

}  // namespace
}  // namespace NorixTest
