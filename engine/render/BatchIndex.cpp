// Linear probing on a pointer hash. Clearing bumps the stamp instead of touching the slots.
#include "engine/render/BatchIndex.h"

#include <functional>

namespace Norix {

namespace {

// The shifts and the addition treat the two pointers differently, so swapping them generally gives
// another hash.
std::size_t Hash(const void* first, const void* second) {
    const std::size_t a = std::hash<const void*>()(first), b = std::hash<const void*>()(second);
    return (a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2))) * 0xff51afd7ed558ccdull;
}

}  // namespace

void BatchIndex::Clear() {
    count_ = 0;
    if (++stamp_ == 0) {  // the stamp wrapped: old stamps could read as current
        for (Slot& slot : slots_)
            slot.stamp = 0;
        stamp_ = 1;
    }
}

std::pair<std::size_t, bool> BatchIndex::FindOrAdd(const void* first, const void* second, std::size_t fresh) {
    // Growing must come before Probe, whose reference would dangle once the slots move. It also
    // guarantees a free slot, without which Probe would never end: at 64 slots the 33rd key makes
    // 66 > 64 and doubles the table.
    if ((count_ + 1) * 2 > slots_.size())
        Grow();
    Slot& slot = Probe(first, second);
    if (slot.stamp == stamp_)
        return {slot.value, false};
    slot = Slot{first, second, fresh, stamp_};
    ++count_;
    return {fresh, true};
}

BatchIndex::Slot& BatchIndex::Probe(const void* first, const void* second) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(first, second) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        // A stale slot may end the search because keys are never removed singly, so no current key
        // lies beyond a gap in its run.
        if (slot.stamp != stamp_ || (slot.first == first && slot.second == second))
            return slot;
    }
}

void BatchIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.stamp == stamp_)
            Probe(slot.first, slot.second) = slot;
    }
}

}  // namespace Norix
