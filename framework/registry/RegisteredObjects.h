// The content of one multi-component slot: the objects registered under one concrete type, all registered
// as the same declared type.
#pragma once

#include <typeinfo>
#include <vector>

#include "framework/registry/RegisteredObject.h"

namespace General::Mediator::Runtime {

class RegisteredObjects {
public:
    // An empty slot: holds no list.
    RegisteredObjects() = default;
    // A list whose members are registered as `memberType`.
    explicit RegisteredObjects(const std::type_info& memberType) : memberType_(&memberType) {}

    // A list is held and its members are registered as `memberType`.
    bool HoldsListOf(const std::type_info& memberType) const {
        return memberType_ && *memberType_ == memberType;
    }
    const std::vector<RegisteredObject>& Members() const { return members_; }
    void Append(const RegisteredObject& member) { members_.push_back(member); }
    // Drops destroyed engine objects and empty members.
    void PurgeDead();

private:
    const std::type_info* memberType_ = nullptr;
    std::vector<RegisteredObject> members_;
};

}  // namespace General::Mediator::Runtime
