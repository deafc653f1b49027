// The engine's tween service: owns every top-level tween and advances them once per frame in
// FrameStage::Tweens, on scaled time. A tween's time counts from the frame it is made in: made before or
// during that frame's pass, it starts (reads its start values) in that pass and moves from the next frame on.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenNode.h"

namespace Norix {

class TweenRunner final : public EngineSubsystem {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;

    // Takes ownership of a new tween; Tweens calls this.
    void Add(const std::shared_ptr<TweenNode>& node);
    // Top-level tweens that are still active (nested ones count with their sequence).
    std::size_t ActiveCount() const;
    // One pass over every tween; tweens made or killed by callbacks during it are safe.
    void Update(float deltaSeconds);

private:
    Engine& engine_;
    EventToken stageToken_;
    std::vector<std::shared_ptr<TweenNode>> nodes_;
};

}  // namespace Norix
