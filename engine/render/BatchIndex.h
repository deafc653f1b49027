// Finds a frame's batch by the pair of pointers that names it (mesh and material, or a mesh alone): an
// open-addressing table that is emptied in constant time and allocates only while it grows to the largest
// frame it has seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Norix {

class BatchIndex {
public:
    // Forgets every key, keeping the table.
    void Clear();
    // The value stored under (`first`, `second`); a new key stores `fresh`. The second member tells whether
    // the key was new.
    std::pair<std::size_t, bool> FindOrAdd(const void* first, const void* second, std::size_t fresh);

private:
    struct Slot {
        const void* first = nullptr;
        const void* second = nullptr;
        std::size_t value = 0;
        std::uint32_t stamp = 0;  // the slot is in use when it equals stamp_
    };

    Slot& Probe(const void* first, const void* second);
    void Grow();

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t count_ = 0;
    std::uint32_t stamp_ = 1;
};

}  // namespace Norix
