// Marks a scene object as a pooled copy and names the pool it goes back to.
#pragma once

#include "engine/core/Component.h"
#include "pool/PolledObjectType.h"

namespace ObjectPool {

class IPooledObject : public Norix::Component {
public:
    // The pool this copy belongs to.
    PolledObjectType Type() const { return type_; }
    void SetType(PolledObjectType type) { type_ = type; }

    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    PolledObjectType type_ = PolledObjectType::Trunk1;
};

}  // namespace ObjectPool
