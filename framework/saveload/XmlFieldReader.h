// Reads a record's fields from the XML elements that XmlFieldWriter writes. Absent elements and attributes
// keep their values; text that does not convert throws Norix::DataError naming the field path.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace General::SaveLoad {

class XmlFieldReader final : public Norix::FieldVisitor {
public:
    // Reads the children of `root`, which must outlive the reader.
    explicit XmlFieldReader(pugi::xml_node root);

    bool IsReading() const override { return true; }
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
    struct Frame {
        pugi::xml_node node;
        std::string path;
        bool array = false;
        pugi::xml_node next;    // the next element of an array
        std::size_t index = 0;  // and its position
    };

    // The element of field `name` in the open element (the next item inside an array), or an empty node.
    pugi::xml_node Find(std::string_view name, std::string& path);
    // Runs `convert` on the field's text, turning a conversion failure into a DataError for `path`.
    template <class Convert>
    void Read(std::string_view name, Convert convert);
    void Components(std::string_view name, std::initializer_list<std::pair<const char*, float*>> members);
    bool Open(std::string_view name, bool array, std::size_t* size);

    std::vector<Frame> stack_;
};

}  // namespace General::SaveLoad
