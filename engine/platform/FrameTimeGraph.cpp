// Bars are quads in the graph's rect, a tenth of their width apart.
#include "engine/platform/FrameTimeGraph.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Norix {

namespace {

constexpr Color kBackground{1.0f, 1.0f, 1.0f, 0.08f};
constexpr Color kTargetLine{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kGood{0.35f, 0.85f, 0.35f, 1.0f};
constexpr Color kSlow{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Color kBad{0.95f, 0.3f, 0.25f, 1.0f};
constexpr float kGap = 0.1f;         // of a bar's width
constexpr float kLineHeight = 2.0f;  // local units

// The limits sit 5% above the nominal frame times, 17.5 ms for green and 35 ms for amber, so a
// small timing jitter does not change a bar's colour: 17 ms is still green, 20 ms is amber and 40
// ms is red.
Color BarColor(double seconds) {
    if (seconds <= 1.05 / 60.0)
        return kGood;
    return seconds <= 1.05 / 30.0 ? kSlow : kBad;
}

// A quad over the local rect from `min` to `max`, faded by the alpha of the groups above the graph.
UiQuad Quad(const Transform& transform, Vec2 min, Vec2 max, Color color, float alpha) {
    UiQuad quad;
    // The corners go round the edge in order; swapping two of them would cross the quad over
    // itself.
    const Vec2 corners[4] = {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)};
    for (int i = 0; i < 4; ++i) {
        const Vec3 world = transform.TransformPoint({corners[i].x, corners[i].y, 0.0f});
        quad.corners[i] = Vec2(world.x, world.y);
    }
    quad.color = color;
    quad.color.a *= alpha;
    return quad;
}

}  // namespace

// The newest frames fill the bars from the right. With 3 frames, bars 0 to 56 are empty and bar 57
// takes element 0; with 100 frames, bar 0 takes element 40.
void FrameTimeGraph::SetFrames(const std::vector<double>& frameSeconds) {
    const std::size_t shown = std::min(frameSeconds.size(), static_cast<std::size_t>(kBars));
    const std::size_t empty = kBars - shown;
    for (std::size_t bar = 0; bar < static_cast<std::size_t>(kBars); ++bar) {
        seconds_[bar] = bar < empty ? 0.0 : frameSeconds[frameSeconds.size() - shown + (bar - empty)];
        // The fill is capped at 1 but `seconds_` keeps the real time, so a 34 ms and a 50 ms frame
        // are both full height yet differ in colour.
        fill_[bar] = static_cast<float>(std::min(seconds_[bar] / kFullSeconds, 1.0));
    }
}

void FrameTimeGraph::AppendTo(UiDrawList& list, const UiSystem& /*ui*/, float alpha) const {
    const UiRect rect = Rect()->GetRect();
    const Transform& transform = GetTransform();
    list.primitives.emplace_back(Quad(transform, rect.Min(), rect.Max(), kBackground, alpha));
    const float width = rect.Size().x / kBars;
    for (int bar = 0; bar < kBars; ++bar) {
        if (fill_[bar] <= 0.0f)
            continue;
        // Half the gap goes on each side of a bar: in a 120 unit wide rect each slot is 2 units,
        // and bar 0 spans 0.1 to 1.9.
        const Vec2 min = rect.Min() + Vec2(width * (static_cast<float>(bar) + kGap * 0.5f), 0.0f);
        const Vec2 max = min + Vec2(width * (1.0f - kGap), rect.Size().y * fill_[bar]);
        list.primitives.emplace_back(Quad(transform, min, max, BarColor(seconds_[bar]), alpha));
    }
    // A 1/60 s frame is half of kFullSeconds, so the line sits at half the rect's height, centred
    // on that level by taking off half its thickness.
    const float target = rect.Size().y * static_cast<float>((1.0 / 60.0) / kFullSeconds);
    const Vec2 lineMin = rect.Min() + Vec2(0.0f, target - kLineHeight * 0.5f);
    list.primitives.emplace_back(
        Quad(transform, lineMin, lineMin + Vec2(rect.Size().x, kLineHeight), kTargetLine, alpha));
}

}  // namespace Norix
