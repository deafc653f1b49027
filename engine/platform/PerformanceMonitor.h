// An on-screen performance monitor drawn with the engine's UI: frames per second, frame time (median and
// worst of the last second) over a graph of the recent frames, simulation and rendering time, draw calls and
// heap memory, in a panel at the top-left corner above every other canvas. It shows while its scene object is
// active (a switch activates and deactivates it); it builds its panel when first shown and does no work while
// hidden. It takes no input.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Norix {

class FrameTimeGraph;
class RectTransform;
class TextLabel;

class PerformanceMonitor final : public Component {
public:
    // Real seconds between refreshes of the text.
    static constexpr double kRefreshSeconds = 0.25;
    // Above every canvas a game is likely to use.
    static constexpr int kSortingOrder = 30000;

    void Awake() override;
    // Shows the figures at once, not a refresh later.
    void OnEnable() override;
    void Update() override;

    // The text as shown now.
    const std::string& Text() const { return text_; }
    // Each bar's share of its full height, oldest first, as shown now.
    std::vector<float> GraphFill() const;

private:
    void Build();
    RectTransform& AddRect(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size);
    void Refresh();

    Ref<TextLabel> label_;
    Ref<FrameTimeGraph> graph_;
    std::vector<double> recent_;  // reused frame by frame
    std::string text_;
    double refreshedAt_ = -1.0;
};

}  // namespace Norix
