// How much the renderer spends on looks: antialiasing, the shadow map's size and how its edges are filtered.
// Low suits slow phones and software rasterisers; high is the default on the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Norix {

class PreferenceStore;

enum class QualityLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };

// Projected: every caster flattened onto the ground along the light, darkening only the pixels it covers; no
// texture is read, so it suits software rasterisers, but only the ground receives shadows. Map: a shadow map
// that every surface reads, so objects shadow one another.
enum class ShadowMethod : std::uint8_t { Projected, Map };

// How a shadow map is read. Nearest: one texel, hard stair-stepped edges. Bilinear: the 2x2 texels around the point, compared and
// blended. Smooth: four bilinear lookups around the point, a soft edge about three texels wide.
enum class ShadowFilter : std::uint8_t { Nearest, Bilinear, Smooth };

struct RenderQuality {
    // The preference that keeps the player's choice ("low", "medium" or "high").
    static constexpr const char* kPreferenceKey = "Norix.RenderQuality";

    QualityLevel level = QualityLevel::High;
    int multisamples = 4;  // per pixel; 0 for none. Takes effect when the window opens.
    ShadowMethod shadowMethod = ShadowMethod::Map;
    int shadowMapSize = 2048;  // texels along each side (Map)
    ShadowFilter shadowFilter = ShadowFilter::Smooth;  // (Map)

    // low: no antialiasing, shadows projected onto the ground; medium: 2x antialiasing, a 1024-texel map
    // filtered bilinearly; high: 4x antialiasing, a 2048-texel map filtered smoothly.
    static RenderQuality For(QualityLevel level);
    // "low", "medium" or "high"; none for anything else.
    static std::optional<QualityLevel> Parse(std::string_view name);
    static const char* Name(QualityLevel level);
    // The level kept in `preferences`, or `fallback` when none is kept; a kept name that is not a level is
    // ignored with a warning.
    static QualityLevel FromPreferences(const PreferenceStore& preferences, QualityLevel fallback);
};

}  // namespace Norix
