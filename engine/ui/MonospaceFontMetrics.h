// Font metrics that give every character the same advance: the headless default for laying out text.
#pragma once

#include "engine/ui/FontMetrics.h"

namespace Norix {

class MonospaceFontMetrics final : public FontMetrics {
public:
    static constexpr float kAdvance = 0.6f;     // per code point, times the size
    static constexpr float kAscent = 0.8f;      // times the size
    static constexpr float kDescent = 0.2f;     // times the size
    static constexpr float kLineHeight = 1.2f;  // times the size

    float MeasureWidth(std::string_view text, float size) const override;
    float Ascent(float size) const override { return kAscent * size; }
    float Descent(float size) const override { return kDescent * size; }
    float LineHeight(float size) const override { return kLineHeight * size; }
};

}  // namespace Norix
