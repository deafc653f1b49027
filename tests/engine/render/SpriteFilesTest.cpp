// The sprites in data/sprites: every SVG source has its rasterised PNG and its catalogue entry, each picture
// loads, and its pixels have the catalogued shape (so a changed SVG that was not rasterised again shows here).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/render/PngCodec.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataFiles.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Compares the sprite folder on disk with the engine's catalogue and sprite library. A sprite's
// name, its path below the folder without the extension, is the key that ties the SVG, the PNG,
// the catalogue entry and the library lookup together. One test compares the sets of names, the
// other decodes each PNG and checks its proportions against the catalogued size.
class SpriteFilesTest : public NorixTest::EngineFixture {
protected:
    static fs::path Folder() { return Norix::DataFiles::DefaultRoot() / Norix::SpriteLibrary::kFolder; }

    // "ui/coin" for sprites/ui/coin.svg.
    static std::string NameOf(const fs::path& file) {
        // generic_string uses forward slashes on every platform, so names match the catalogue's on
        // Windows too.
        return fs::relative(file, Folder()).replace_extension().generic_string();
    }

    static std::set<std::string> NamesWithExtension(const char* extension) {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(Folder())) {
            if (entry.path().extension() == extension)
                names.insert(NameOf(entry.path()));
        }
        return names;
    }
};

TEST_F(SpriteFilesTest, EverySourceHasItsPictureAndItsEntry) {
    const std::set<std::string> sources = NamesWithExtension(".svg");
    // Without a minimum, an empty folder would pass, since two empty sets are equal.
    ASSERT_GE(sources.size(), 20u);
    EXPECT_EQ(NamesWithExtension(".png"), sources) << "run tools/rasterise_sprites.py";
    const Norix::SpriteCatalog& catalogue = GetEngine().GetSubsystem<Norix::UiSystem>().Sprites();
    // Equal counts, together with finding each distinct name below, leave no room for a catalogue
    // entry without a source.
    EXPECT_EQ(catalogue.Count(), sources.size());
    for (const std::string& name : sources)
        EXPECT_NE(catalogue.Find(name), nullptr) << name;
}

TEST_F(SpriteFilesTest, EveryPictureLoadsWithTheCataloguedShape) {
    Norix::SpriteLibrary& library = GetEngine().GetSubsystem<Norix::SpriteLibrary>();
    const Norix::SpriteCatalog& catalogue = GetEngine().GetSubsystem<Norix::UiSystem>().Sprites();
    for (const std::string& name : NamesWithExtension(".png")) {
        const Norix::SpriteInfo* info = catalogue.Find(name);
        ASSERT_NE(info, nullptr) << name;
        Norix::Texture picture;
        std::string error;
        ASSERT_TRUE(Norix::PngCodec::ReadFile((Folder() / (name + ".png")).string(), picture, &error)) << error;
        // Pixels per UI unit, taken from the width; the height must give the same. A 64 x 32
        // sprite drawn at 128 x 64 gives 2 both ways, but at 128 x 70 the height gives about 2.19
        // and fails.
        const float density = static_cast<float>(picture.Width()) / info->size.x;
        EXPECT_GE(density, 1.0f) << name << ": at least a pixel per UI unit";
        EXPECT_NEAR(static_cast<float>(picture.Height()) / info->size.y, density, 0.02f) << name << ": same shape";
        EXPECT_NE(library.Find(name), nullptr) << name;
    }
    // Read after the loop, so a warning logged during any of the lookups fails the test.
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

}  // namespace
