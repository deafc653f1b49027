// The pooled copy's one serialised field, so a template may name its kind itself.
#include "pool/IPooledObject.h"

#include "engine/core/FieldVisitor.h"

namespace ObjectPool {

void IPooledObject::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "type", type_);
}

}  // namespace ObjectPool
