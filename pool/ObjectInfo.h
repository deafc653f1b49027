// One kind's line in the pool configuration: the kind, the template copied for it and how many copies to
// make when the pool is filled.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Template.h"
#include "pool/PolledObjectType.h"

namespace ObjectPool {

class ObjectInfo {
public:
    ObjectInfo() = default;
    ObjectInfo(PolledObjectType type, Norix::Template* objectTemplate, std::int32_t startNumber)
        : type_(type), template_(objectTemplate), startNumber_(startNumber) {}

    PolledObjectType Type() const { return type_; }
    // The template copied for this kind; null when the data names none.
    Norix::Template* Template() const { return template_.Get(); }
    // Copies made when the pool is filled.
    std::int32_t StartNumber() const { return startNumber_; }

    void VisitFields(Norix::FieldVisitor& v) {
        Norix::Field(v, "type", type_);
        Norix::Field(v, "template", template_);
        Norix::Field(v, "startNumber", startNumber_);
    }

private:
    PolledObjectType type_ = PolledObjectType::Trunk1;
    Norix::Ref<Norix::Template> template_;
    std::int32_t startNumber_ = 0;
};

}  // namespace ObjectPool
