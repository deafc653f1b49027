// Finds an installed font file through fontconfig, so no font is ever shipped with the game.
#pragma once

#include <optional>
#include <string>

namespace Norix {

class FontLocator {
public:
    // The path of the installed TrueType font that best matches `family` (another family when that one is
    // missing), in its bold weight when `bold`. Nothing, with `error` set to a message that says what to
    // install, when there is none (or, asked for bold, none that is bold).
    static std::optional<std::string> Find(const std::string& family = "DejaVu Sans",
                                           std::string* error = nullptr, bool bold = false);
};

}  // namespace Norix
