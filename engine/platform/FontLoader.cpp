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

std::shared_ptr<Font> FontLoader::Install(Engine& engine, FrameBuilder& builder, const std::string& path) {
    std::string bytes;
    try {
        bytes = FileSystem::ReadText(path);
    } catch (const FileError& failure) {
        Log::Error(std::string("Cannot read the font: ") + failure.what() + "; text will not be drawn");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<Font> font = Font::Load(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error);
    if (!font) {
        Log::Error("Font \"" + path + "\": " + error + "; text will not be drawn");
        return nullptr;
    }
    builder.SetFont(font.get());
    engine.GetSubsystem<UiSystem>().SetFontMetrics(font);
    return font;
}

}  // namespace Norix
