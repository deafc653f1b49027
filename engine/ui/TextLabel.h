// A UI text: a string drawn in its rect with a font size, weight, colour, alignment, word wrap, and an
// optional outline and drop shadow so it reads over any background.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace Norix {

class FontMetrics;

class TextLabel final : public Graphic {
public:
    using Alignment = Norix::Alignment;

    // One laid-out line in the label's local units.
    struct Line {
        std::string_view text;  // a part of the label's text
        Vec2 baseline{0.0f};    // the left end of its baseline, relative to the pivot
    };

    TextLabel() : Graphic(false) {}

    // UTF-8; "\n" breaks lines.
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // In local units (reference pixels under a scaling canvas); negative values count as 0.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    // Breaks lines at spaces to fit the rect's width; a word longer than the width keeps its own line.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    FontStyle Style() const { return style_; }
    void SetStyle(FontStyle style);

    // Outline round every glyph, in local units (0: none); drawn in the outline colour, which fades with the
    // text's own alpha.
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width);
    Color OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(const Color& color) { outlineColor_ = color; }
    // A copy of the text (with its outline) behind it, offset in local units (x right, y up); drawn when the
    // shadow colour is not fully transparent.
    Vec2 ShadowOffset() const { return shadowOffset_; }
    void SetShadowOffset(Vec2 offset) { shadowOffset_ = offset; }
    Color ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const Color& color) { shadowColor_ = color; }

    // The lines as they are drawn, in local units, laid out with the UI's metrics for the label's style. Kept
    // until the text, its settings, its rect's size or the metrics change.
    const std::vector<Line>& Lines(const UiSystem& ui) const;
    // The size the text asks for in local units: its widest line unwrapped, and the height of its lines
    // wrapped at the rect's current width.
    Vec2 PreferredSize(const UiSystem& ui) const;

    void AppendTo(UiDrawList& list, const UiSystem& ui, float alpha) const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    // What the cached lines were laid out for.
    struct LaidOutFor {
        bool valid = false;
        std::uint64_t metrics = 0;  // UiSystem::FontMetricsGeneration
        Vec2 size{0.0f};
    };

    void Invalidate();
    // Fills breaks_ with the lines of the text: broken at "\n" and, when wrapping at a width above 0, before
    // words that would not fit. Views into text_, no copies.
    void BreakLines(const FontMetrics& metrics, float width, bool wrap) const;
    void BreakParagraph(const FontMetrics& metrics, float width, std::string_view paragraph) const;
    float BlockHeight(const FontMetrics& metrics, std::size_t lines) const;
    void LayOut(const FontMetrics& metrics, const UiRect& rect) const;

    std::string text_;
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::UpperLeft;
    bool wordWrap_ = true;
    FontStyle style_ = FontStyle::Regular;
    float outlineWidth_ = 0.0f;
    Color outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    Vec2 shadowOffset_{0.0f, 0.0f};
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.0f};

    mutable LaidOutFor laidOutFor_;
    mutable std::vector<Line> lines_;
    mutable std::vector<std::string_view> breaks_;  // scratch of BreakLines
};

}  // namespace Norix
