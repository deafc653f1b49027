// A type-erased reference to a caller's record, so the system and its backends work on any record type:
// they visit its fields, read a fresh copy into it, let it correct itself and reset it to its default value.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/FieldFaults.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeName.h"
#include "framework/saveload/Data.h"
#include "framework/saveload/DataAttribute.h"

namespace General::SaveLoad {

// A record the system can store: a value type that lists its fields to a visitor.
template <class T>
concept SaveRecord =
    Norix::VisitableRecord<T> && std::default_initializable<T> && std::is_move_assignable_v<T>;

// A record that corrects, after it has been read, what it cannot hold (values out of its range), recording
// each correction.
template <class T>
concept ValidatedRecord = requires(T& record, Norix::FieldFaults& faults) {
    record.Validate(faults);
};

class RecordHandle {
public:
    // Refers to `record`, which must outlive the handle.
    template <SaveRecord T>
    static RecordHandle Of(T& record) {
        RecordHandle handle;
        handle.record_ = &record;
        handle.type_ = &typeid(T);
        handle.typeName_ = &Norix::TypeName<T>();
        handle.descriptor_ = []() -> std::optional<Data> {
            if constexpr (HasDataAttribute<T>) {
                return Data::From(DataAttribute<T>{});
            } else {
                return std::nullopt;
            }
        };
        handle.visit_ = [](void* target, Norix::FieldVisitor& visitor) {
            static_cast<T*>(target)->VisitFields(visitor);
        };
        handle.readFresh_ = [](void* target, Norix::FieldVisitor& reader) {
            T fresh{};
            fresh.VisitFields(reader);
            *static_cast<T*>(target) = std::move(fresh);
        };
        handle.reset_ = [](void* target) { *static_cast<T*>(target) = T{}; };
        handle.validate_ = [](void* target, Norix::FieldFaults& faults) {
            if constexpr (ValidatedRecord<T>)
                static_cast<T*>(target)->Validate(faults);
        };
        return handle;
    }

    std::type_index Type() const { return std::type_index(*type_); }
    // The dotted full name of the record type ("Tractor.ProjectData").
    const std::string& TypeName() const { return *typeName_; }
    // The record type's descriptor, or none when it declares no DataAttribute.
    std::optional<Data> Descriptor() const { return descriptor_(); }

    // Visits the caller's record (writers copy its fields out).
    void Visit(Norix::FieldVisitor& visitor) const { visit_(record_, visitor); }
    // Reads a default-made record through `reader` and, if that does not throw, replaces the caller's record
    // with it; absent fields therefore take their defaults. On a throw the caller's record is untouched.
    void ReadFresh(Norix::FieldVisitor& reader) const { readFresh_(record_, reader); }
    // Sets the caller's record to the type's default value.
    void ResetToDefault() const { reset_(record_); }
    // Lets a ValidatedRecord correct the caller's record; nothing for other records.
    void Validate(Norix::FieldFaults& faults) const { validate_(record_, faults); }

private:
    RecordHandle() = default;

    void* record_ = nullptr;
    const std::type_info* type_ = nullptr;
    const std::string* typeName_ = nullptr;
    std::optional<Data> (*descriptor_)() = nullptr;
    void (*visit_)(void*, Norix::FieldVisitor&) = nullptr;
    void (*readFresh_)(void*, Norix::FieldVisitor&) = nullptr;
    void (*reset_)(void*) = nullptr;
    void (*validate_)(void*, Norix::FieldFaults&) = nullptr;
};

}  // namespace General::SaveLoad
