// One crusher disk and the ring of teeth it carries. Indexing or removing outside the list throws
// std::out_of_range: the caller checks the range.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "game/tractor/Tooth.h"

namespace Tractor {

class Disk final : public Norix::Component {
public:
    Disk();

    // The disk's teeth (handles read null once a tooth is destroyed).
    std::vector<Norix::Ref<Tooth>> containedTooth;

    int ToothCount() const { return static_cast<int>(containedTooth.size()); }
    Norix::Vec3 Position() { return CacheTransform().Position(); }
    Norix::Quat Rotation() { return CacheTransform().Rotation(); }
    // The disk's transform, looked up on first use and kept.
    Norix::Transform& CacheTransform();

    void Add(Tooth* tooth) { containedTooth.emplace_back(tooth); }
    void Remove(Tooth* tooth);
    Norix::Ref<Tooth> RemoveAt(std::size_t index);
    void Clear() { containedTooth.clear(); }
    // Throws std::out_of_range outside the list, as the removal does.
    Norix::Ref<Tooth>& operator[](std::size_t index) { return containedTooth.at(index); }

    // Fields in order: "containedTooth".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    Norix::Transform* cacheTransform = nullptr;
};

}  // namespace Tractor
