// Loads the TrueType files the UI's text is drawn with, the regular weight and the bold one, and gives them
// to the frame builder and the UI's layout. Shared by the front ends: the desktop finds the files through
// fontconfig, the browser build packs them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/FontStyle.h"

namespace Norix {

class Engine;
class Font;
class FrameBuilder;

class FontLoader {
public:
    struct Fonts {
        std::shared_ptr<Font> regular;
        std::shared_ptr<Font> bold;
    };
    // Where the file of a weight is; nothing, with `error` saying why, when there is none.
    using Locator = std::function<std::optional<std::string>(FontStyle style, std::string* error)>;

    // The fonts at the paths `locate` gives, set on `builder` and on the engine's UiSystem. A weight that
    // cannot be found, read or parsed is logged as an error: without the regular weight the game runs
    // without text (and the bold one is not looked for), without the bold one bold text is drawn regular.
    // The builder keeps plain pointers, so the caller holds the fonts for as long as the builder draws.
    static Fonts Install(Engine& engine, FrameBuilder& builder, const Locator& locate);

private:
    static std::shared_ptr<Font> Load(const Locator& locate, FontStyle style);
};

}  // namespace Norix
