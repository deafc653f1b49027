// The one reflection mechanism: a class lists its serialised fields, in declaration order, to a visitor that
// reads or writes them (data files, save records, XML, preferences).
//
//     void VisitFields(Norix::FieldVisitor& v) { Field(v, "speed", speed); Field(v, "stages", stages); }
//
// Records are plain structs with such a member function; components override Component::VisitFields.
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace Norix {

// A type-erased view of a Ref<T> field, so visitors can read or bind engine references.
class ReferenceBinding {
public:
    template <class T>
    static ReferenceBinding Of(Ref<T>& ref) {
        ReferenceBinding binding;
        binding.target_ = &ref;
        binding.type_ = &typeid(T);
        binding.get_ = [](void* target) -> Object* {
            T* object = static_cast<Ref<T>*>(target)->Get();
            if constexpr (std::is_base_of_v<Object, T>) {
                return object;
            } else {
                return dynamic_cast<Object*>(object);
            }
        };
        binding.set_ = [](void* target, Object* object) -> bool {
            if (!object) {
                static_cast<Ref<T>*>(target)->Reset();
                return true;
            }
            T* typed = dynamic_cast<T*>(object);
            if (!typed) return false;
            *static_cast<Ref<T>*>(target) = Ref<T>(typed);
            return true;
        };
        return binding;
    }

    // The referenced type (the T of Ref<T>).
    const std::type_info& Type() const { return *type_; }
    Object* Get() const { return get_(target_); }
    // Binds `object`; false (and nothing changes) when it is not a T.
    bool Set(Object* object) const { return set_(target_, object); }

private:
    void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    Object* (*get_)(void*) = nullptr;
    bool (*set_)(void*, Object*) = nullptr;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Reading fills the fields from the source; writing copies them out. Missing fields keep their values.
    virtual bool IsReading() const = 0;

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, std::int32_t& value) = 0;
    virtual void Visit(std::string_view name, std::int64_t& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, double& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, Vec2& value) = 0;
    virtual void Visit(std::string_view name, Vec3& value) = 0;
    virtual void Visit(std::string_view name, Vec4& value) = 0;
    virtual void Visit(std::string_view name, Quat& value) = 0;
    virtual void Visit(std::string_view name, Color& value) = 0;

    // A nested record. Returns false when reading and the field is absent: the record is then skipped.
    virtual bool BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;
    // A sequence: writing passes its size; reading sets `size` to the stored count. Elements have empty names.
    // Returns false when reading and the field is absent.
    virtual bool BeginArray(std::string_view name, std::size_t& size) = 0;
    virtual void EndArray() = 0;

    // An engine reference (same-file object or component, template, asset). Records have none; the default
    // ignores them.
    virtual void VisitReference(std::string_view /*name*/, const ReferenceBinding& /*binding*/) {}

    // A value read for field `name` that the record cannot take (a level below 0): throws std::invalid_argument
    // naming the field by default; a reader that collects faults records it instead, and the field keeps the
    // value it had.
    virtual void Reject(std::string_view name, const std::string& problem) {
        throw std::invalid_argument(std::string(name) + ": " + problem);
    }
};

template <class T>
concept VisitableRecord = requires(T& record, FieldVisitor& visitor) { record.VisitFields(visitor); };

template <class T>
concept VisitorPrimitive = requires(FieldVisitor& visitor, T& value) { visitor.Visit(std::string_view{}, value); };

template <VisitorPrimitive T>
void Field(FieldVisitor& visitor, std::string_view name, T& value) {
    visitor.Visit(name, value);
}

// Enumerations are stored as their integer values.
template <class E>
    requires std::is_enum_v<E>
void Field(FieldVisitor& visitor, std::string_view name, E& value) {
    auto raw = static_cast<std::int32_t>(value);
    visitor.Visit(name, raw);
    if (visitor.IsReading()) value = static_cast<E>(raw);
}

template <class R>
    requires VisitableRecord<R> && (!VisitorPrimitive<R>)
void Field(FieldVisitor& visitor, std::string_view name, R& record) {
    if (!visitor.BeginObject(name)) return;
    record.VisitFields(visitor);
    visitor.EndObject();
}

template <class T>
void Field(FieldVisitor& visitor, std::string_view name, Ref<T>& ref) {
    visitor.VisitReference(name, ReferenceBinding::Of(ref));
}

template <class T>
void Field(FieldVisitor& visitor, std::string_view name, std::vector<T>& values) {
    std::size_t size = values.size();
    if (!visitor.BeginArray(name, size)) return;
    if (visitor.IsReading()) values.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        if constexpr (std::is_same_v<T, bool>) {
            bool element = values[i];
            Field(visitor, std::string_view{}, element);
            values[i] = element;
        } else {
            Field(visitor, std::string_view{}, values[i]);
        }
    }
    visitor.EndArray();
}

}  // namespace Norix
