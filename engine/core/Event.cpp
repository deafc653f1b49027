// Event tokens are unique for the whole process.
#include "engine/core/Event.h"

#include <atomic>

namespace Norix::detail {

EventToken NextEventToken() {
    static std::atomic<EventToken> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Norix::detail
