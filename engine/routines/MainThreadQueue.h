// A queue of work posted from anywhere and run on the main thread, once per frame, in posting order.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Norix {

class MainThreadQueue {
public:
    // Thread-safe; the work runs at the next RunPending on the main thread.
    void Post(std::function<void()> work);

    // Runs everything posted so far, including work posted by the work itself. Main thread only.
    void RunPending();

    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace Norix
