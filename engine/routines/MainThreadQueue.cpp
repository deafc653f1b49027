// Posting takes the lock briefly; running swaps the batch out so work may post more work.
#include "engine/routines/MainThreadQueue.h"

namespace Norix {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
            batch.swap(pending_);
        }
        for (auto& work : batch) work();
        batch.clear();
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace Norix
