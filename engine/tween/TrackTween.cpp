// The eased progress of one loop, written through the track.
#include "engine/tween/TrackTween.h"

#include <algorithm>

namespace Norix {

// Turns a cursor into progress, mirrors it on odd yoyo loops, eases it and has the track write the
// value, skipping the write when the target is gone.
TrackTween::TrackTween(std::unique_ptr<TweenTrack> track, float duration) : track_(std::move(track)) {
    SetCycleDuration(std::max(0.0f, duration));
}

void TrackTween::MoveTo(const Cursor& /*from*/, const Cursor& to) {
    if (!track_->IsTargetAlive())
        return;
    const std::int64_t loop = GetLoopType() == LoopType::Incremental ? to.cycle : 0;
    track_->Apply(EvaluateEase(GetEase(), Progress(to)), loop);
}

void TrackTween::ResetToStart() {
    if (track_->IsTargetAlive())
        track_->Apply(0.0f, 0);
}

float TrackTween::Progress(const Cursor& cursor) const {
    const double duration = CycleDuration();
    // A loop without length counts as already over: progress is 1, or 0 once mirrored, so two yoyo
    // loops of 0 s end at progress 0.
    const float progress = duration > 0.0 ? static_cast<float>(cursor.local / duration) : 1.0f;
    const bool backwards = GetLoopType() == LoopType::Yoyo && cursor.cycle % 2 == 1;
    return backwards ? 1.0f - progress : progress;
}

}  // namespace Norix
