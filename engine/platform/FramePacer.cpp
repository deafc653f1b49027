// Frame starts sit on a grid one period apart; the grid restarts at `now` on the first frame and whenever a
// frame misses its start by more than a whole period.
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace Norix {

double FramePacer::WaitAfterFrame(double now, int framesPerSecond) {
    const double period = 1.0 / static_cast<double>(std::max(framesPerSecond, 1));
    if (nextStart_ < 0.0 || now - nextStart_ > period)
        nextStart_ = now;
    const double wait = std::max(0.0, nextStart_ - now);
    nextStart_ += period;
    return wait;
}

}  // namespace Norix
