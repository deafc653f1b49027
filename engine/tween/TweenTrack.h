// What a single tween animates: one value of one target, read when the tween starts and written every update.
#pragma once

#include <cstdint>

namespace Norix {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    // Reads the start value from the target; false when the target no longer exists.
    virtual bool Capture() = 0;
    // Writes the value at eased progress `t` (0 start, 1 end; eases may overshoot) of loop `loop`; loops
    // only add up for incremental looping, otherwise `loop` is 0.
    virtual void Apply(float t, std::int64_t loop) = 0;
    // False once the target is destroyed; the tween then ends.
    virtual bool IsTargetAlive() const = 0;
};

}  // namespace Norix
