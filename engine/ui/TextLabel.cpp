// Text layout: lines broken at "\n" and, with word wrap, at spaces; the block aligned in the label's rect.
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CheckedEnumField.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

namespace {
constexpr float kFitTolerance = 1e-3f;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}
}  // namespace

void TextLabel::SetFontSize(float size) {
    fontSize_ = size > 0.0f ? size : 0.0f;
}

void TextLabel::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
}

std::vector<std::string> TextLabel::BreakLines(const FontMetrics& metrics, float width) const {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(text_, '\n')) {
        if (!wordWrap_ || !(width > 0.0f)) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        for (const std::string& word : Split(paragraph, ' ')) {
            std::string longer = line.empty() ? word : line + ' ' + word;
            if (line.empty() || metrics.MeasureWidth(longer, fontSize_) <= width + kFitTolerance) {
                line = std::move(longer);
            } else {
                lines.push_back(std::move(line));
                line = word;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TextLabel::Line> TextLabel::LayoutLines(const FontMetrics& metrics) const {
    std::vector<Line> laidOut;
    const RectTransform* rectTransform = Rect();
    if (text_.empty() || !rectTransform)
        return laidOut;
    const UiRect rect = rectTransform->GetRect();
    const std::vector<std::string> lines = BreakLines(metrics, rect.width);
    const float ascent = metrics.Ascent(fontSize_);
    const float lineHeight = metrics.LineHeight(fontSize_);
    const float blockHeight =
        static_cast<float>(lines.size() - 1) * lineHeight + ascent + metrics.Descent(fontSize_);
    const int row = static_cast<int>(alignment_) / 3;     // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.Center().y + blockHeight * 0.5f
                                 : rect.y + blockHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = metrics.MeasureWidth(lines[i], fontSize_);
        const float x = column == 0   ? rect.x
                        : column == 1 ? rect.Center().x - width * 0.5f
                                      : rect.x + rect.width - width;
        const float baseline = top - ascent - static_cast<float>(i) * lineHeight;
        laidOut.push_back({lines[i], {x, baseline}});
    }
    return laidOut;
}

void TextLabel::AppendTo(UiDrawList& list, const UiSystem& ui) const {
    const Color color = DrawColor();
    if (color.a <= 0.0f || fontSize_ <= 0.0f)
        return;
    const Transform& transform = GetTransform();
    const float pixelSize = fontSize_ * std::abs(transform.LossyScale().y);
    if (!(pixelSize > 0.0f))
        return;
    for (Line& line : LayoutLines(ui.GetFontMetrics())) {
        if (line.text.empty())
            continue;
        const Vec3 world = transform.TransformPoint({line.baseline.x, line.baseline.y, 0.0f});
        list.primitives.emplace_back(UiText{std::move(line.text), {world.x, world.y}, pixelSize, color});
    }
}

void TextLabel::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "text", text_);
    Field(visitor, "fontSize", fontSize_);
    VisitGraphicFields(visitor);
    CheckedEnumField(visitor, "alignment", alignment_, Alignment::LowerRight);
    Field(visitor, "wordWrap", wordWrap_);
    if (visitor.IsReading())
        SetFontSize(fontSize_);
}

}  // namespace Norix
