// The capsule's disk list, housing and cached transform.
#include "game/tractor/DisksContainer.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

namespace Tractor {

namespace {
// Keeps a capsule's row of disk handles, its housing's renderer and a pointer to its transform,
// fetched once. Removal closes the gap, so later disks move down one index.
constexpr std::size_t kInitialDiskRoom = 13;
}

DisksContainer::DisksContainer() {
    containedDisks.reserve(kInitialDiskRoom);
}

Norix::Transform& DisksContainer::CacheTransform() {
    if (!cacheTransform)
        cacheTransform = &GetTransform();
    return *cacheTransform;
}

// A capsule without a housing is allowed; the call then does nothing.
void DisksContainer::Show() {
    if (Norix::MeshRenderer* housing = meshRenderer.Get())
        housing->SetEnabled(true);
}

// An unlisted disk changes nothing, and only the first matching entry is erased.
void DisksContainer::Remove(Disk* disk) {
    auto found = std::find_if(containedDisks.begin(), containedDisks.end(),
                              [disk](const Norix::Ref<Disk>& entry) { return entry.Raw() == disk; });
    if (found != containedDisks.end())
        containedDisks.erase(found);
}

Norix::Ref<Disk> DisksContainer::RemoveAt(std::size_t index) {
    // The handle is copied out before the erase destroys its entry; a bad index throws here with
    // the list untouched.
    Norix::Ref<Disk> removed = containedDisks.at(index);
    containedDisks.erase(containedDisks.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

void DisksContainer::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "meshRenderer", meshRenderer);
    Norix::Field(visitor, "containedDisks", containedDisks);
}

}  // namespace Tractor
