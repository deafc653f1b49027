// Each field is handled on its own: one field that fails to convert is reported and the rest still load.
#include "framework/saveload/KeyedFieldVisitor.h"

#include <limits>
#include <stdexcept>

#include "framework/registry/ExceptionExtensions.h"
#include "framework/saveload/FieldText.h"

namespace General::SaveLoad {

// Turns a record's fields into text entries, or stored entries back into field values. The
// constructor fixes the direction: without a store, Entry appends to `entries_`; with one, it
// looks up the key and hands the text to the overload's own conversion. Kinds without a conversion
// pass through Unconvertible. Entries accumulate over successive visits, so a writer should serve
// one record.
KeyedFieldVisitor::KeyedFieldVisitor(std::string fileName) : fileName_(std::move(fileName)) {}

// Keeps a pointer to `store`, which must outlive the visitor; a non-null pointer is also what
// makes IsReading true.
KeyedFieldVisitor::KeyedFieldVisitor(std::string fileName, const Norix::PreferenceStore& store)
    : fileName_(std::move(fileName)), store_(&store) {}

std::string KeyedFieldVisitor::Key(std::string_view typeName, std::string_view fileName,
                                   std::string_view field) {
    // For example "int32", "save1" and "gold" give "int32/save1/gold". With the type in the key, a
    // field changed to int64 no longer finds its old entry.
    std::string key(typeName);
    key.append("/").append(fileName).append("/").append(field);
    return key;
}

template <class Assign>
void KeyedFieldVisitor::Entry(std::string_view typeName, std::string_view name, const std::string& text,
                              Assign assign) {
    const std::string key = Key(typeName, fileName_, name);
    // Callers format the current value in both directions; when reading, that text is ignored.
    if (!IsReading()) {
        entries_.push_back(KeyedData{key, text});
        return;
    }
    const std::optional<std::string> stored = store_->FindString(key);
    if (!stored)
        return;
    // The conversion throws before the field is assigned, so a bad text leaves the old value, and
    // catching here lets the visit go on.
    try {
        assign(*stored);
    } catch (const std::exception& error) {
        ExceptionExtensions::Debug(error);
    }
}

void KeyedFieldVisitor::Unconvertible(std::string_view typeName, std::string_view name) {
    // The lambda runs only when reading a stored entry, and Entry catches what it throws. A Vec2
    // is written with "Norix.Vec2" as both key prefix and value.
    Entry(typeName, name, std::string(typeName), [&](const std::string&) {
        throw std::invalid_argument("Field " + std::string(name) + " of type " + std::string(typeName) +
                                    " has no conversion from text.");
    });
}

void KeyedFieldVisitor::Visit(std::string_view name, bool& value) {
    Entry("bool", name, FieldText::Of(value),
          [&](const std::string& text) { value = FieldText::ToBool(text, name); });
}

void KeyedFieldVisitor::Visit(std::string_view name, std::int32_t& value) {
    Entry("int32", name, FieldText::Of(std::int64_t{value}), [&](const std::string& text) {
        // The int32 bounds keep the narrowing cast from changing the value: 2147483648 is already
        // one too large.
        value = static_cast<std::int32_t>(FieldText::ToInteger(
            text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), name));
    });
}

void KeyedFieldVisitor::Visit(std::string_view name, std::int64_t& value) {
    Entry("int64", name, FieldText::Of(value), [&](const std::string& text) {
        value = FieldText::ToInteger(text, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max(), name);
    });
}

void KeyedFieldVisitor::Visit(std::string_view name, float& value) {
    Entry("float", name, FieldText::Of(value),
          [&](const std::string& text) { value = FieldText::ToFloat(text, name); });
}

void KeyedFieldVisitor::Visit(std::string_view name, double& value) {
    Entry("double", name, FieldText::Of(value),
          [&](const std::string& text) { value = FieldText::ToDouble(text, name); });
}

void KeyedFieldVisitor::Visit(std::string_view name, std::string& value) {
    Entry("string", name, value, [&](const std::string& text) { value = text; });
}

void KeyedFieldVisitor::Visit(std::string_view name, Norix::Vec2&) {
    Unconvertible("Norix.Vec2", name);
}
void KeyedFieldVisitor::Visit(std::string_view name, Norix::Vec3&) {
    Unconvertible("Norix.Vec3", name);
}
void KeyedFieldVisitor::Visit(std::string_view name, Norix::Vec4&) {
    Unconvertible("Norix.Vec4", name);
}
void KeyedFieldVisitor::Visit(std::string_view name, Norix::Quat&) {
    Unconvertible("Norix.Quat", name);
}
void KeyedFieldVisitor::Visit(std::string_view name, Norix::Color&) {
    Unconvertible("Norix.Color", name);
}

// Returns false to keep nested fields out; one entry with the text "record" stands for the object.
bool KeyedFieldVisitor::BeginObject(std::string_view name) {
    Unconvertible("record", name);
    return false;
}

// The size is left untouched, so reading does not resize the caller's array.
bool KeyedFieldVisitor::BeginArray(std::string_view name, std::size_t&) {
    Unconvertible("array", name);
    return false;
}

}  // namespace General::SaveLoad
