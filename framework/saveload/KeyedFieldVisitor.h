// Lays a record out as one preference entry per top-level field, keyed "<field type>/<file name>/<field
// name>". Basic fields (booleans, integers, floats, texts; enumerations as integers) keep their values
// through a save and a load; a vector, nested record or array is written as its kind's name and reads back as
// a conversion failure.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/PreferenceStore.h"
#include "framework/saveload/KeyedData.h"

namespace General::SaveLoad {

class KeyedFieldVisitor final : public Norix::FieldVisitor {
public:
    // Writing: collects the entries of the visited record in Entries().
    explicit KeyedFieldVisitor(std::string fileName);
    // Reading: fills fields whose entries `store` holds; the others keep their values. A value that does not
    // convert gets an exception report and the field keeps its value.
    KeyedFieldVisitor(std::string fileName, const Norix::PreferenceStore& store);

    // The preference key of a field: its type's name, the file name and the field's name, joined by "/".
    static std::string Key(std::string_view typeName, std::string_view fileName, std::string_view field);

    const std::vector<KeyedData>& Entries() const { return entries_; }

    bool IsReading() const override { return store_ != nullptr; }
    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, std::int32_t& value) override;
    void Visit(std::string_view name, std::int64_t& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, double& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, Norix::Vec2& value) override;
    void Visit(std::string_view name, Norix::Vec3& value) override;
    void Visit(std::string_view name, Norix::Vec4& value) override;
    void Visit(std::string_view name, Norix::Quat& value) override;
    void Visit(std::string_view name, Norix::Color& value) override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override {}
    bool BeginArray(std::string_view name, std::size_t& size) override;
    void EndArray() override {}

private:
    // Writes `text` under the field's key, or, when reading, hands the stored text to `assign`.
    template <class Assign>
    void Entry(std::string_view typeName, std::string_view name, const std::string& text, Assign assign);
    // A field without a text form: written as its kind's name; when reading, a stored entry is a failure.
    void Unconvertible(std::string_view typeName, std::string_view name);

    std::string fileName_;
    const Norix::PreferenceStore* store_ = nullptr;
    std::vector<KeyedData> entries_;
};

}  // namespace General::SaveLoad
