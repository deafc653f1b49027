// Spaces frames at a target rate: after each frame it says how long to wait before the next one begins.
// Frame starts follow a steady grid so waits do not drift; a frame more than a period late starts a new grid
// instead of rushing the following frames to catch up.
#pragma once

namespace Norix {

class FramePacer {
public:
    // Seconds to wait after a frame that ended at `now` (seconds on a steady clock) at `framesPerSecond`
    // (values below 1 count as 1); 0 when the frame ran late.
    double WaitAfterFrame(double now, int framesPerSecond);

private:
    double nextStart_ = -1.0;  // when the next frame should begin; negative before the first frame
};

}  // namespace Norix
