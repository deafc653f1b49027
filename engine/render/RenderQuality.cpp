// The three quality levels and their names.
#include "engine/render/RenderQuality.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

namespace Norix {

// Turns a quality level into render settings, converts levels to and from their names, and picks
// the level kept in the preferences. Parse compares against Name, so the spellings are written
// once and the two agree. FromPreferences sends the kept text through Parse, whose match is
// case-sensitive, so "High" counts as unknown. High leaves the switch in both For and Name and
// takes the final return.
RenderQuality RenderQuality::For(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low:
            return RenderQuality{level, 0, ShadowMethod::Projected, 0, ShadowFilter::Nearest};
        case QualityLevel::Medium:
            return RenderQuality{level, 2, ShadowMethod::Map, 1024, ShadowFilter::Bilinear};
        case QualityLevel::High:
            break;
    }
    // The struct's member initialisers are the High settings, so changing those defaults changes
    // this level too.
    return RenderQuality{};
}

std::optional<QualityLevel> RenderQuality::Parse(std::string_view name) {
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        if (name == Name(level))
            return level;
    }
    return std::nullopt;
}

const char* RenderQuality::Name(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low:
            return "low";
        case QualityLevel::Medium:
            return "medium";
        case QualityLevel::High:
            break;
    }
    return "high";
}

QualityLevel RenderQuality::FromPreferences(const PreferenceStore& preferences, QualityLevel fallback) {
    const std::optional<std::string> kept = preferences.FindString(kPreferenceKey);
    if (!kept)
        return fallback;
    if (const auto level = Parse(*kept))
        return *level;
    Log::Warning(std::string("Preference ") + kPreferenceKey + " is \"" + *kept +
                 "\", not low, medium or high; using " + Name(fallback));
    return fallback;
}

}  // namespace Norix
