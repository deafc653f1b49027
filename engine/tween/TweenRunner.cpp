// The pass walks by index up to the current size, so tweens made during it take part at once with no time
// passed; killed and nested nodes leave the list after the pass.
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace Norix {

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
    stageToken_ = engine_.AddStageHandler(FrameStage::Tweens, [this](float dt) { Update(dt); });
}

TweenRunner::~TweenRunner() {
    engine_.RemoveStageHandler(FrameStage::Tweens, stageToken_);
}

void TweenRunner::Add(const std::shared_ptr<TweenNode>& node) {
    node->SetCreatedFrame(engine_.GetTime().frameCount);
    nodes_.push_back(node);
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& node) {
        return !node->IsNested() && node->IsActive();
    }));
}

void TweenRunner::Update(float deltaSeconds) {
    const std::int64_t frame = engine_.GetTime().frameCount;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const std::shared_ptr<TweenNode> node = nodes_[i];
        if (node->IsKilled() || node->IsNested())
            continue;
        node->Advance(node->CreatedFrame() == frame ? 0.0 : static_cast<double>(deltaSeconds));
    }
    std::erase_if(nodes_, [](const auto& node) { return node->IsKilled() || node->IsNested(); });
}

}  // namespace Norix
