// One registered object as a registry slot holds it: a plain object shared (kept alive), an engine object
// weakly (read as destroyed once the engine destroys it, never owned).
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "framework/registry/ComponentType.h"

namespace General::Mediator::Runtime {

class RegisteredObject {
public:
    // Holds nothing.
    RegisteredObject() = default;

    // Shares ownership of a plain object; null gives an empty holder.
    template <class T>
    requires(!std::is_base_of_v<Norix::Object, T>) static RegisteredObject Shared(std::shared_ptr<T> value) {
        RegisteredObject held;
        if (!value)
            return held;
        held.Describe(value.get(), ComponentType::ObjectType);
        held.owner_ = std::shared_ptr<void>(value, held.address_);
        return held;
    }

    // Holds an engine object weakly; null or an already destroyed object gives an empty holder.
    template <class T>
    requires std::is_base_of_v<Norix::Object, T>
    static RegisteredObject Weak(T* value) {
        RegisteredObject held;
        if (!Norix::IsAlive(value))
            return held;
        held.Describe(value, ComponentType::NorixType);
        held.engineObject_ = Norix::Ref<Norix::Object>(value);
        return held;
    }

    bool IsEmpty() const { return address_ == nullptr; }
    // An engine object that the engine has destroyed; a plain object never is.
    bool IsDestroyed() const { return type_ == ComponentType::NorixType && address_ && !engineObject_; }
    ComponentType Type() const { return type_; }
    // The object's runtime type: the registry's key.
    const std::type_info& ConcreteType() const { return *concreteType_; }
    // The type it was registered as (the T of Add<T>).
    const std::type_info& DeclaredType() const { return *declaredType_; }

    // The plain object as U; U must be its concrete type (the registry looks it up by that type).
    template <class U>
    std::shared_ptr<U> SharedAs() const {
        return std::shared_ptr<U>(owner_, static_cast<U*>(address_));
    }
    // The engine object as U, or null once destroyed; U must be its concrete type.
    template <class U>
    U* EngineAs() const {
        return engineObject_ ? static_cast<U*>(address_) : nullptr;
    }

private:
    // Records the most-derived object's address, so a lookup by the concrete type converts back exactly.
    template <class T>
    void Describe(T* value, ComponentType type) {
        if constexpr (std::is_polymorphic_v<T>) {
            address_ = dynamic_cast<void*>(value);
            concreteType_ = &typeid(*value);
        } else {
            address_ = static_cast<void*>(value);
            concreteType_ = &typeid(T);
        }
        declaredType_ = &typeid(T);
        type_ = type;
    }

    std::shared_ptr<void> owner_;
    Norix::Ref<Norix::Object> engineObject_;
    void* address_ = nullptr;
    const std::type_info* concreteType_ = &typeid(void);
    const std::type_info* declaredType_ = &typeid(void);
    ComponentType type_ = ComponentType::ObjectType;
};

}  // namespace General::Mediator::Runtime
