// Loads the TrueType file the UI's text is drawn with and gives it to the frame builder and the UI's layout.
// Shared by the front ends: the desktop finds the file through fontconfig, the browser build packs it.
#pragma once

#include <memory>
#include <string>

namespace Norix {

class Engine;
class Font;
class FrameBuilder;

class FontLoader {
public:
    // The font read from `path`, set on `builder` and on the engine's UiSystem. A file that cannot be read or
    // parsed is logged as an error and gives null: the game then runs without text. The builder keeps a plain
    // pointer, so the caller holds the font for as long as the builder draws.
    static std::shared_ptr<Font> Install(Engine& engine, FrameBuilder& builder, const std::string& path);
};

}  // namespace Norix
