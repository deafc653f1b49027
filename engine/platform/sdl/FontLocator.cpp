// fontconfig lookup limited to TrueType outlines (stb_truetype's format).
#include "engine/platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace Norix {

// Asks fontconfig for the font nearest to a family and gives back its file path only once the
// answer is known to meet the request. A pattern is built, filled in by substitution and matched;
// the match's format and weight are then tested, and the path is checked on disk. Each failure
// goes through one helper, which fills the error text when the caller wants it and returns an
// empty result.
std::optional<std::string> FontLocator::Find(const std::string& family, std::string* error, bool bold) {
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error)
            *error = "No font for text: " + why + " (install fonts-dejavu-core)";
        return std::nullopt;
    };
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return fail("fontconfig could not be initialised");
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    if (bold)
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<std::string> path;
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    if (match)
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // FcFontMatch returns the nearest font rather than an exact one, so format and weight are
    // tested again: a bold request answered with a regular face ends without a path.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(format)) == "TrueType" && (!bold || weight >= FC_WEIGHT_BOLD)) {
        // Copied into a std::string here because `file` points into `match`, which is destroyed
        // below.
        path = reinterpret_cast<const char*>(file);
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (!path)
        return fail("fontconfig found no " + std::string(bold ? "bold " : "") + "TrueType font for \"" + family +
                    "\"");
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(*path, ignored))
        return fail("\"" + *path + "\" is not a readable file");
    return path;
}

}  // namespace Norix
