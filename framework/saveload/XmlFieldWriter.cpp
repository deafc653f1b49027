// Text forms come from FieldText, so the XML file and the preference entries read numbers the same way.
#include "framework/saveload/XmlFieldWriter.h"

#include "framework/saveload/FieldText.h"

namespace General::SaveLoad {

// Builds the XML tree for a record as the record visits its fields. Element appends a node to the
// innermost open element; basic values then become its text and vectors its attributes. Open makes
// a new element the innermost one until Close returns to its parent. The values are only read,
// although the visitor interface passes them by reference.
XmlFieldWriter::XmlFieldWriter(pugi::xml_node root) : stack_{Frame{root, false}} {}

// The enclosing frame decides the name: a field "score" becomes "score" in an object but "item" in
// an array, where XmlFieldReader goes by position.
pugi::xml_node XmlFieldWriter::Element(std::string_view name) {
    const std::string elementName = stack_.back().array ? std::string("item") : std::string(name);
    return stack_.back().node.append_child(elementName.c_str());
}

void XmlFieldWriter::Text(std::string_view name, const std::string& text) {
    // The element is appended even when the text is empty, so loading restores an empty string
    // instead of keeping the old value.
    Element(name).text().set(text.c_str());
}

// The keys must match those in XmlFieldReader, which skips an attribute it cannot find and leaves
// that member unchanged.
void XmlFieldWriter::Components(std::string_view name,
                                std::initializer_list<std::pair<const char*, float>> members) {
    pugi::xml_node element = Element(name);
    for (const auto& [key, value] : members)
        element.append_attribute(key).set_value(FieldText::Of(value).c_str());
}

void XmlFieldWriter::Visit(std::string_view name, bool& value) {
    Text(name, FieldText::Of(value));
}
void XmlFieldWriter::Visit(std::string_view name, std::int32_t& value) {
    Text(name, FieldText::Of(std::int64_t{value}));
}
void XmlFieldWriter::Visit(std::string_view name, std::int64_t& value) {
    Text(name, FieldText::Of(value));
}
void XmlFieldWriter::Visit(std::string_view name, float& value) {
    Text(name, FieldText::Of(value));
}
void XmlFieldWriter::Visit(std::string_view name, double& value) {
    Text(name, FieldText::Of(value));
}
void XmlFieldWriter::Visit(std::string_view name, std::string& value) {
    Text(name, value);
}

void XmlFieldWriter::Visit(std::string_view name, Norix::Vec2& value) {
    Components(name, {{"x", value.x}, {"y", value.y}});
}
void XmlFieldWriter::Visit(std::string_view name, Norix::Vec3& value) {
    Components(name, {{"x", value.x}, {"y", value.y}, {"z", value.z}});
}
void XmlFieldWriter::Visit(std::string_view name, Norix::Vec4& value) {
    Components(name, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
}
void XmlFieldWriter::Visit(std::string_view name, Norix::Quat& value) {
    Components(name, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
}
void XmlFieldWriter::Visit(std::string_view name, Norix::Color& value) {
    Components(name, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}});
}

void XmlFieldWriter::Open(std::string_view name, bool array) {
    // Element runs before the push, so the new element is named and placed by its parent's frame;
    // the array flag passed here affects only its children.
    stack_.push_back(Frame{Element(name), array});
}

void XmlFieldWriter::Close() {
    // Keeps the root frame, since Element always needs a top of the stack.
    if (stack_.size() > 1)
        stack_.pop_back();
}

bool XmlFieldWriter::BeginObject(std::string_view name) {
    Open(name, false);
    return true;
}

void XmlFieldWriter::EndObject() {
    Close();
}

// The size is not written, because the reader counts the items itself. An empty array still leaves
// its element, which reads back as size 0.
bool XmlFieldWriter::BeginArray(std::string_view name, std::size_t&) {
    Open(name, true);
    return true;
}

void XmlFieldWriter::EndArray() {
    Close();
}

}  // namespace General::SaveLoad
