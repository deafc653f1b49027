// The pool configuration asset: which kinds are pooled, from which templates, and how many copies each.
#pragma once

#include <vector>

#include "engine/scene/Asset.h"
#include "pool/ObjectInfo.h"

namespace ObjectPool {

class PooledObjectsInfo final : public Norix::Asset {
public:
    // In the order the pools are filled; the first line of a kind is the one copies are made from.
    std::vector<ObjectInfo> list;

    void VisitFields(Norix::FieldVisitor& visitor) override { Norix::Field(visitor, "list", list); }

    // The first line of `type`, or null when the list has none.
    const ObjectInfo* Find(PolledObjectType type) const {
        for (const ObjectInfo& info : list) {
            if (info.Type() == type)
                return &info;
        }
        return nullptr;
    }
};

}  // namespace ObjectPool
