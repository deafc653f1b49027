// Found through fontconfig as the desktop front end finds them.
#include "tests/engine/render/InstalledFonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/platform/sdl/FontLocator.h"

namespace NorixTest {

namespace {
// Looks up DejaVu Sans in the asked weight, reads the whole file as bytes and parses them. Any
// failure is recorded in the running test and gives null, which RegularFont and BoldFont pass on.
std::unique_ptr<Norix::Font> Load(bool bold) {
    std::string error;
    const auto path = Norix::FontLocator::Find("DejaVu Sans", &error, bold);
    if (!path) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    std::ifstream file(*path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto font = Norix::Font::Load(std::move(bytes), &error);
    if (!font)
        ADD_FAILURE() << *path << ": " << error;
    return font;
}
}  // namespace

const Norix::Font* RegularFont() {
    // Initialised on the first call, so later calls reuse the result, null included. The static
    // owns the font; callers only borrow it.
    static const std::unique_ptr<Norix::Font> font = Load(false);
    return font.get();
}

const Norix::Font* BoldFont() {
    static const std::unique_ptr<Norix::Font> font = Load(true);
    return font.get();
}

}  // namespace NorixTest
