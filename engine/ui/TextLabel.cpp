// Text layout: lines broken at "\n" and, with word wrap, at spaces; the block aligned in the label's rect. The
// lines are kept between frames, so a steady label costs no layout and no allocation.
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CheckedEnumField.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

namespace {
// Turns a string into positioned lines and then into text primitives. Drawing asks for the lines,
// which are laid out again only when the cache was invalidated or the font metrics or rect size
// differ from those it was made for. Layout breaks the text into views, then gives each view a
// left end and a baseline. The views point into the label's own string, so whatever changes the
// string must invalidate the cache before the lines are read again.
constexpr float kFitTolerance = 1e-3f;

// A NaN fails the comparison and so also becomes 0.
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}

Color Faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}
}  // namespace

void TextLabel::Invalidate() {
    laidOutFor_.valid = false;
    LayoutRebuilder::MarkDirty();  // layouts may ask for the text's size
}

void TextLabel::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    Invalidate();
}

void TextLabel::SetFontSize(float size) {
    fontSize_ = NonNegative(size);
    Invalidate();
}

void TextLabel::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TextLabel::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    Invalidate();
}

void TextLabel::SetStyle(FontStyle style) {
    style_ = style;
    Invalidate();
}

void TextLabel::SetOutlineWidth(float width) {
    // The outline moves no line and is read afresh at each draw, so the cached layout stays valid.
    outlineWidth_ = NonNegative(width);
}

void TextLabel::BreakLines(const FontMetrics& metrics, float width, bool wrap) const {
    breaks_.clear();
    const std::string_view text = text_;
    // Newlines separate lines rather than end them: "a\n" gives "a" and an empty line, and an
    // empty text gives one empty line.
    for (std::size_t begin = 0;;) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view paragraph = text.substr(begin, end - begin);
        if (wrap && width > 0.0f)
            BreakParagraph(metrics, width, paragraph);
        else
            breaks_.push_back(paragraph);
        if (end == text.size())
            return;
        begin = end + 1;
    }
}

void TextLabel::BreakParagraph(const FontMetrics& metrics, float width, std::string_view paragraph) const {
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t lineStart = kNone;  // the line so far spans [lineStart, lineEnd)
    std::size_t lineEnd = 0;
    // Greedy filling: a word joins the line if the span from the line's start to the word's end
    // still fits. With a width of 50 and 10 per character, "ab cd ef" measures 50 up to "cd",
    // which stays, then 80 up to "ef", so the lines are "ab cd" and "ef".
    for (std::size_t wordStart = 0; wordStart <= paragraph.size();) {
        const std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        if (wordEnd > wordStart) {
            if (lineStart == kNone) {
                lineStart = wordStart;  // a first word keeps its line however long it is
            } else if (metrics.MeasureWidth(paragraph.substr(lineStart, wordEnd - lineStart), fontSize_) >
                       width + kFitTolerance) {
                // lineEnd still marks the end of the previous word here, so the space before the
                // new word is dropped.
                breaks_.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
                lineStart = wordStart;
            }
            lineEnd = wordEnd;
        }
        wordStart = wordEnd + 1;
    }
    // The last line is still open here; a paragraph that is empty or all spaces adds an empty line
    // and so keeps its height.
    breaks_.push_back(lineStart == kNone ? paragraph.substr(0, 0) : paragraph.substr(lineStart, lineEnd - lineStart));
}

float TextLabel::BlockHeight(const FontMetrics& metrics, std::size_t lines) const {
    if (lines == 0)
        return 0.0f;
    // Only the gaps between baselines use the line height: 3 lines with line height 40, ascent 30
    // and descent 8 take 80 + 38 = 118.
    return static_cast<float>(lines - 1) * metrics.LineHeight(fontSize_) + metrics.Ascent(fontSize_) +
           metrics.Descent(fontSize_);
}

void TextLabel::LayOut(const FontMetrics& metrics, const UiRect& rect) const {
    lines_.clear();
    if (text_.empty())
        return;
    BreakLines(metrics, rect.width, wordWrap_);
    const std::vector<std::string_view>& lines = breaks_;
    const float ascent = metrics.Ascent(fontSize_);
    const float lineHeight = metrics.LineHeight(fontSize_);
    const float blockHeight = BlockHeight(metrics, lines.size());
    const float fromTop = AlignmentFromTop(alignment_);
    const float fromLeft = AlignmentFromLeft(alignment_);
    // The fraction says how much of the spare height goes above the block: in a rect from -50 to
    // 50, a block of 40 at 0.5 starts at 50 - 60 * 0.5 = 20. A block taller than the rect makes
    // the spare height negative and overflows.
    const float top = rect.y + rect.height - (rect.height - blockHeight) * fromTop;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = metrics.MeasureWidth(lines[i], fontSize_);
        const float x = rect.x + (rect.width - width) * fromLeft;
        const float baseline = top - ascent - static_cast<float>(i) * lineHeight;
        lines_.push_back({lines[i], {x, baseline}});
    }
}

const std::vector<TextLabel::Line>& TextLabel::Lines(const UiSystem& ui) const {
    const RectTransform* rectTransform = Rect();
    if (!rectTransform) {
        lines_.clear();
        laidOutFor_.valid = false;
        return lines_;
    }
    const UiRect rect = rectTransform->GetRect();
    const LaidOutFor wanted{true, ui.FontMetricsGeneration(), rect.Size()};
    if (laidOutFor_.valid && laidOutFor_.metrics == wanted.metrics && laidOutFor_.size == wanted.size)
        return lines_;
    LayOut(ui.GetFontMetrics(style_), rect);
    laidOutFor_ = wanted;
    return lines_;
}

Vec2 TextLabel::PreferredSize(const UiSystem& ui) const {
    if (text_.empty())
        return Vec2(0.0f);
    const FontMetrics& metrics = ui.GetFontMetrics(style_);
    float width = 0.0f;
    // This first break, at newlines only, is for the widest line; the second, at the rect's width,
    // gives the line count. Both reuse breaks_ but leave the cached lines_ alone.
    BreakLines(metrics, 0.0f, false);
    for (const std::string_view line : breaks_)
        width = std::max(width, metrics.MeasureWidth(line, fontSize_));
    const RectTransform* rect = Rect();
    BreakLines(metrics, rect ? rect->Size().x : 0.0f, wordWrap_);
    return {width, BlockHeight(metrics, breaks_.size())};
}

void TextLabel::AppendTo(UiDrawList& list, const UiSystem& ui, float alpha) const {
    const Color color = Faded(DrawColor(), alpha);
    if (color.a <= 0.0f || fontSize_ <= 0.0f)
        return;
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.LossyScale();
    const float pixelSize = fontSize_ * std::abs(scale.y);
    if (!(pixelSize > 0.0f))
        return;
    const Mat4& toWorld = transform.LocalToWorld();
    UiText text;
    text.size = pixelSize;
    text.color = color;
    text.style = style_;
    text.outlineWidth = outlineWidth_ * std::abs(scale.y);
    // color.a already holds the inherited alpha, so the effects fade with the text: an own alpha
    // of 0.5 under an inherited 0.5 draws an opaque outline at 0.25.
    text.outlineColor = Faded(outlineColor_, color.a);
    text.shadowOffset = shadowOffset_ * Vec2(scale.x, scale.y);
    text.shadowColor = Faded(shadowColor_, color.a);
    for (const Line& line : Lines(ui)) {
        if (line.text.empty())
            continue;
        const Vec4 world = toWorld * Vec4(line.baseline.x, line.baseline.y, 0.0f, 1.0f);
        text.text = line.text;
        text.position = {world.x, world.y};
        list.primitives.emplace_back(text);
    }
}

void TextLabel::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "text", text_);
    Field(visitor, "fontSize", fontSize_);
    VisitGraphicFields(visitor);
    CheckedEnumField(visitor, "alignment", alignment_, Alignment::LowerRight);
    Field(visitor, "wordWrap", wordWrap_);
    CheckedEnumField(visitor, "fontStyle", style_, FontStyle::Bold);
    Field(visitor, "outlineWidth", outlineWidth_);
    Field(visitor, "outlineColor", outlineColor_);
    Field(visitor, "shadowOffset", shadowOffset_);
    Field(visitor, "shadowColor", shadowColor_);
    if (visitor.IsReading()) {
        // Reading writes the fields directly, past the setters, so their limits and the
        // invalidation are applied here.
        fontSize_ = NonNegative(fontSize_);
        outlineWidth_ = NonNegative(outlineWidth_);
        Invalidate();
    }
}

}  // namespace Norix
