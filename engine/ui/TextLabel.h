// A UI text: a string drawn in its rect with a font size, colour, alignment and word wrap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Norix {

class FontMetrics;

class TextLabel final : public Graphic {
public:
    enum class Alignment : std::int32_t {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8
    };

    // One laid-out line in the label's local units.
    struct Line {
        std::string text;
        Vec2 baseline{0.0f};  // the left end of its baseline, relative to the pivot
    };

    TextLabel() : Graphic(false) {}

    // UTF-8; "\n" breaks lines.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // In local units (reference pixels under a scaling canvas); negative values count as 0.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    // Breaks lines at spaces to fit the rect's width; a word longer than the width keeps its own line.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap) { wordWrap_ = wrap; }

    // The lines as they are drawn, in local units.
    std::vector<Line> LayoutLines(const FontMetrics& metrics) const;

    void AppendTo(UiDrawList& list, const UiSystem& ui) const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::vector<std::string> BreakLines(const FontMetrics& metrics, float width) const;

    std::string text_;
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::UpperLeft;
    bool wordWrap_ = true;
};

}  // namespace Norix
