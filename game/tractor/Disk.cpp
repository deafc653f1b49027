// The disk's tooth list and cached transform.
#include "game/tractor/Disk.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

namespace Tractor {

namespace {
// Keeps a disk's list of tooth handles and a pointer to its transform, fetched once. Removal by
// pointer or by index closes the gap, so later teeth move down one index.
constexpr std::size_t kInitialToothRoom = 13;
}

Disk::Disk() {
    containedTooth.reserve(kInitialToothRoom);
}

Norix::Transform& Disk::CacheTransform() {
    if (!cacheTransform)
        cacheTransform = &GetTransform();
    return *cacheTransform;
}

// A tooth that is not listed changes nothing; one added twice loses its first entry only.
void Disk::Remove(Tooth* tooth) {
    auto found = std::find_if(containedTooth.begin(), containedTooth.end(),
                              [tooth](const Norix::Ref<Tooth>& entry) { return entry.Raw() == tooth; });
    if (found != containedTooth.end())
        containedTooth.erase(found);
}

Norix::Ref<Tooth> Disk::RemoveAt(std::size_t index) {
    // The range check throws before the erase, so a bad index leaves the list intact.
    Norix::Ref<Tooth> removed = containedTooth.at(index);
    containedTooth.erase(containedTooth.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

void Disk::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "containedTooth", containedTooth);
}

}  // namespace Tractor
