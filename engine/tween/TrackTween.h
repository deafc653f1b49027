// A single tween: one track (position, rotation, scale, alpha, jump or any value) eased over its duration.
#pragma once

#include <memory>

#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenTrack.h"

namespace Norix {

class TrackTween final : public TweenNode {
public:
    // `duration` in seconds of scaled time; negative counts as 0 (the end value is written at once).
    TrackTween(std::unique_ptr<TweenTrack> track, float duration);

protected:
    bool Startup() override { return track_->Capture(); }
    bool IsTargetAlive() const override { return track_->IsTargetAlive(); }
    void MoveTo(const Cursor& from, const Cursor& to) override;
    void ResetToStart() override;

private:
    // Progress 0..1 inside the loop at `cursor`, backwards on the return loops of a yoyo.
    float Progress(const Cursor& cursor) const;

    std::unique_ptr<TweenTrack> track_;
};

}  // namespace Norix
