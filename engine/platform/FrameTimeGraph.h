// The performance monitor's graph of recent frame times: one bar per frame, the newest at the right, filled
// up to a frame of kFullSeconds, green within a 60 Hz frame, amber within a 30 Hz one, red beyond, over a
// faint background with a line at 1/60 s. One UI graphic, so a whole graph costs one component.
#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

namespace Norix {

class FrameTimeGraph final : public Graphic {
public:
    static constexpr int kBars = 60;
    // The frame time of a full bar (seconds): 30 frames per second.
    static constexpr double kFullSeconds = 1.0 / 30.0;

    FrameTimeGraph() : Graphic(false) {}

    // Shows the newest kBars of `frameSeconds` (oldest first); bars without a frame stay empty.
    void SetFrames(const std::vector<double>& frameSeconds);
    // Each bar's share of its full height, oldest first.
    const std::vector<float>& Fill() const { return fill_; }

    void AppendTo(UiDrawList& list, const UiSystem& ui, float alpha) const override;

private:
    std::vector<float> fill_ = std::vector<float>(kBars, 0.0f);
    std::vector<double> seconds_ = std::vector<double>(kBars, 0.0);
};

}  // namespace Norix
