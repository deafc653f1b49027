// One crusher capsule: the housing's renderer and the row of disks it holds. Indexing or removing outside the
// list throws std::out_of_range: the caller checks the range.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/tractor/Disk.h"

namespace Tractor {

class DisksContainer final : public Norix::Component {
public:
    DisksContainer();

    // The capsule's housing; Show() switches it on and nothing hides it again.
    Norix::Ref<Norix::MeshRenderer> meshRenderer;
    // The capsule's disks in row order (handles read null once a disk is destroyed).
    std::vector<Norix::Ref<Disk>> containedDisks;

    int DisksCount() const { return static_cast<int>(containedDisks.size()); }
    Norix::Vec3 Position() { return CacheTransform().Position(); }
    Norix::Quat Rotation() { return CacheTransform().Rotation(); }
    // The container's transform, looked up on first use and kept.
    Norix::Transform& CacheTransform();

    // Switches the housing's renderer on.
    void Show();
    void Add(Disk* disk) { containedDisks.emplace_back(disk); }
    void Remove(Disk* disk);
    Norix::Ref<Disk> RemoveAt(std::size_t index);
    void Clear() { containedDisks.clear(); }
    // Throws std::out_of_range outside the list, as the removal does.
    Norix::Ref<Disk>& operator[](std::size_t index) { return containedDisks.at(index); }

    // Fields in order: "meshRenderer", "containedDisks".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    Norix::Transform* cacheTransform = nullptr;
};

}  // namespace Tractor
