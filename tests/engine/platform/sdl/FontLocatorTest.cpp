// Finding the installed font for text, and the clear error where there is none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/sdl/FontLocator.h"

namespace {

// Looks for DejaVu Sans twice: with the machine's own fontconfig set-up, which needs the font
// installed, and with one that lists no fonts, chosen through FONTCONFIG_FILE. Find returns an
// empty result on failure and puts the reason into the error string.
TEST(FontLocator, FindsTheInstalledDejaVuFont) {
    std::string error;
    const auto path = Norix::FontLocator::Find("DejaVu Sans", &error);
    ASSERT_TRUE(path) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(*path));
    // The file name is checked as well, because fontconfig answers with a substitute when it lacks
    // the family asked for.
    EXPECT_NE(path->find("DejaVuSans"), std::string::npos) << *path;
}

TEST(FontLocator, SaysWhatToInstallWhenNoFontIsKnown) {
    // A fontconfig set-up that knows no font folder.
    const auto config = std::filesystem::temp_directory_path() / "norix-no-fonts.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Find reads it.
    std::ofstream(config) << "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig/>";
    const char* previous = std::getenv("FONTCONFIG_FILE");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    std::string error;
    const auto path = Norix::FontLocator::Find("DejaVu Sans", &error);
    if (previous) {
        setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    } else {
        // A variable that was absent is removed again, as an empty value is not the same as none.
        unsetenv("FONTCONFIG_FILE");
    }
    std::filesystem::remove(config);
    EXPECT_FALSE(path);
    EXPECT_EQ(error,
              "No font for text: fontconfig found no TrueType font for \"DejaVu Sans\" (install "
              "fonts-dejavu-core)");
}

}  // namespace
