// Writes a record's fields as XML elements under a given node: <name>text</name> for basic values,
// <name x=".." y=".." z=".."/> for vectors, nested elements for records and arrays (elements named "item").
#pragma once

#include <pugixml.hpp>

#include <vector>

#include "engine/core/FieldVisitor.h"

namespace General::SaveLoad {

class XmlFieldWriter final : public Norix::FieldVisitor {
public:
    // Appends the fields as children of `root`, which must outlive the writer.
    explicit XmlFieldWriter(pugi::xml_node root);

    bool IsReading() const override { return false; }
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
    void EndObject() override;
    bool BeginArray(std::string_view name, std::size_t& size) override;
    void EndArray() override;

private:
    pugi::xml_node Element(std::string_view name);
    void Text(std::string_view name, const std::string& text);
    void Components(std::string_view name, std::initializer_list<std::pair<const char*, float>> members);

    struct Frame {
        pugi::xml_node node;
        bool array = false;  // elements of an array are named "item"
    };

    void Open(std::string_view name, bool array);
    void Close();

    std::vector<Frame> stack_;
};

}  // namespace General::SaveLoad
