// Walks the element tree alongside the record's visit, the way the JSON reader walks its tree.
#include "framework/saveload/XmlFieldReader.h"

#include <limits>

#include "engine/scene/DataError.h"
#include "framework/saveload/FieldText.h"

namespace General::SaveLoad {

namespace {

// Fills a record's fields from an XML tree, keeping a stack of the elements currently open. Every
// field goes through Find, which looks up a child by name inside an object and hands out the next
// item inside an array. Open pushes a frame for a nested object or array, and the matching End
// call pops it. Each frame carries its path, so a conversion error can name a place such as
// Root.items[2].name.
pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

}  // namespace

// The bottom frame stands for the root and is never popped, so the stack always has a top. Its
// path starts with the root element's name.
XmlFieldReader::XmlFieldReader(pugi::xml_node root) {
    stack_.push_back(Frame{root, root.name(), false, {}, 0});
}

// Inside an array the field name is ignored and the call consumes an item: with path "Save.items"
// and index 1 it returns the second item, sets path to "Save.items[1]" and moves index to 2. So
// each field must call this exactly once.
pugi::xml_node XmlFieldReader::Find(std::string_view name, std::string& path) {
    Frame& top = stack_.back();
    if (top.array) {
        path = top.path + "[" + std::to_string(top.index) + "]";
        const pugi::xml_node found = top.next;
        // Past the last item next is already empty and index stays put, so further calls return an
        // empty node and the caller keeps its value.
        if (found) {
            top.next = NextElement(found.next_sibling());
            ++top.index;
        }
        return found;
    }
    path = top.path + "." + std::string(name);
    // The copy into a string supplies the terminating null that pugixml needs and a string_view
    // does not promise. If several children share the name, the first one is used.
    return top.node.child(std::string(name).c_str());
}

// An absent element skips the conversion, but an element without text still runs it, on an empty
// string. Only std::invalid_argument is turned into a DataError; other exceptions pass through
// unchanged.
template <class Convert>
void XmlFieldReader::Read(std::string_view name, Convert convert) {
    std::string path;
    const pugi::xml_node element = Find(name, path);
    if (!element)
        return;
    try {
        convert(element.text().get(), path);
    } catch (const std::invalid_argument& error) {
        throw Norix::DataError(path, error.what());
    }
}

void XmlFieldReader::Visit(std::string_view name, bool& value) {
    Read(name, [&](const char* text, const std::string& path) { value = FieldText::ToBool(text, path); });
}

// The 32-bit limits go along with the text, since the narrowing cast relies on the result lying
// within them.
void XmlFieldReader::Visit(std::string_view name, std::int32_t& value) {
    Read(name, [&](const char* text, const std::string& path) {
        value = static_cast<std::int32_t>(FieldText::ToInteger(
            text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), path));
    });
}

void XmlFieldReader::Visit(std::string_view name, std::int64_t& value) {
    Read(name, [&](const char* text, const std::string& path) {
        value = FieldText::ToInteger(text, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max(), path);
    });
}

void XmlFieldReader::Visit(std::string_view name, float& value) {
    Read(name, [&](const char* text, const std::string& path) { value = FieldText::ToFloat(text, path); });
}

void XmlFieldReader::Visit(std::string_view name, double& value) {
    Read(name, [&](const char* text, const std::string& path) { value = FieldText::ToDouble(text, path); });
}

// Takes the text as it is. An empty element therefore sets an empty string, while an absent one
// leaves the old value.
void XmlFieldReader::Visit(std::string_view name, std::string& value) {
    Read(name, [&](const char* text, const std::string&) { value = text; });
}

// Each member is read from its own attribute and left alone if that is absent: reading x="1" z="3"
// into (7, 8, 9) gives (1, 8, 3). The element is found once, so a vector in an array uses up one
// item, not one per member.
void XmlFieldReader::Components(std::string_view name,
                                std::initializer_list<std::pair<const char*, float*>> members) {
    std::string path;
    const pugi::xml_node element = Find(name, path);
    if (!element)
        return;
    for (const auto& [key, target] : members) {
        const pugi::xml_attribute attribute = element.attribute(key);
        if (!attribute)
            continue;
        const std::string memberPath = path + "." + key;
        try {
            *target = FieldText::ToFloat(attribute.value(), memberPath);
        } catch (const std::invalid_argument& error) {
            throw Norix::DataError(memberPath, error.what());
        }
    }
}

void XmlFieldReader::Visit(std::string_view name, Norix::Vec2& value) {
    Components(name, {{"x", &value.x}, {"y", &value.y}});
}
void XmlFieldReader::Visit(std::string_view name, Norix::Vec3& value) {
    Components(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
}
void XmlFieldReader::Visit(std::string_view name, Norix::Vec4& value) {
    Components(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
}
void XmlFieldReader::Visit(std::string_view name, Norix::Quat& value) {
    Components(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
}
void XmlFieldReader::Visit(std::string_view name, Norix::Color& value) {
    Components(name, {{"r", &value.r}, {"g", &value.g}, {"b", &value.b}, {"a", &value.a}});
}

// When the element is absent no frame is pushed, so the caller must not make the matching End call
// after false; that would pop the enclosing element's frame.
bool XmlFieldReader::Open(std::string_view name, bool array, std::size_t* size) {
    std::string path;
    const pugi::xml_node element = Find(name, path);
    if (!element)
        return false;
    const pugi::xml_node first = NextElement(element.first_child());
    if (size) {
        *size = 0;
        // Counts with the same NextElement walk that Find uses, so the size equals the number of
        // items Find will hand out. Text between the items is not counted.
        for (pugi::xml_node item = first; item; item = NextElement(item.next_sibling()))
            ++*size;
    }
    // For an object, next and index go unused because Find then searches by name.
    stack_.push_back(Frame{element, std::move(path), array, first, 0});
    return true;
}

bool XmlFieldReader::BeginObject(std::string_view name) {
    return Open(name, false, nullptr);
}

void XmlFieldReader::EndObject() {
    // The guard keeps the root frame in place, which Find depends on.
    if (stack_.size() > 1)
        stack_.pop_back();
}

bool XmlFieldReader::BeginArray(std::string_view name, std::size_t& size) {
    return Open(name, true, &size);
}

void XmlFieldReader::EndArray() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

}  // namespace General::SaveLoad
