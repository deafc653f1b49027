// Read through the engine's file helpers, so the browser's packed files serve as well as the disk.
#include "engine/platform/FontLoader.h"

#include <cstdint>
#include <vector>

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FrameBuilder.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

// Loads one weight at a time and hands the results to the two users of fonts, the frame builder
// and the UI. Load turns a failure to locate, read or parse into a log entry and a null pointer.
// Regular goes first because without it Install returns before touching the builder or the UI.
FontLoader::Fonts FontLoader::Install(Engine& engine, FrameBuilder& builder, const Locator& locate) {
    Fonts fonts;
    fonts.regular = Load(locate, FontStyle::Regular);
    if (!fonts.regular)
        return fonts;
    fonts.bold = Load(locate, FontStyle::Bold);
    builder.SetFont(fonts.regular.get(), FontStyle::Regular);
    // The bold pointer may be null here: a failed bold load does not stop the installation, and
    // the null goes to both the builder and the UI.
    builder.SetFont(fonts.bold.get(), FontStyle::Bold);
    UiSystem& ui = engine.GetSubsystem<UiSystem>();
    ui.SetFontMetrics(fonts.regular, FontStyle::Regular);
    ui.SetFontMetrics(fonts.bold, FontStyle::Bold);
    return fonts;
}

std::shared_ptr<Font> FontLoader::Load(const Locator& locate, FontStyle style) {
    // Appended to each of the failure messages below, so the log also tells what will be seen on
    // screen.
    const std::string consequence =
        style == FontStyle::Bold ? "; bold text will be drawn regular" : "; text will not be drawn";
    std::string error;
    const std::optional<std::string> path = locate(style, &error);
    if (!path) {
        Log::Error(error + consequence);
        return nullptr;
    }
    std::string bytes;
    try {
        bytes = FileSystem::ReadText(*path);
    } catch (const FileError& failure) {
        Log::Error(std::string("Cannot read the font: ") + failure.what() + consequence);
        return nullptr;
    }
    std::shared_ptr<Font> font = Font::Load(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error);
    if (!font)
        Log::Error("Font \"" + *path + "\": " + error + consequence);
    return font;
}

}  // namespace Norix
