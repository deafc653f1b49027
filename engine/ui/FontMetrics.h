// How wide text is and how tall its lines are, for laying out text labels; the renderer supplies real
// metrics.
#pragma once

#include <string_view>

namespace Norix {

// All results are in the units of `size`, the font size (ascent plus descent).
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // Advance width of a UTF-8 run on one line.
    virtual float MeasureWidth(std::string_view text, float size) const = 0;
    // Height above the baseline.
    virtual float Ascent(float size) const = 0;
    // Depth below the baseline, positive.
    virtual float Descent(float size) const = 0;
    // Distance between the baselines of two lines.
    virtual float LineHeight(float size) const = 0;
};

}  // namespace Norix
