// Builds an ordered JSON tree while the record is visited; containers nest through a stack of open values.
#include "engine/scene/JsonFieldWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Norix {

namespace {

// The double whose shortest decimal form is the shortest form that reads back as `value` (0.1f gives 0.1).
double ShortestFloat(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    // The fewest significant digits that read back as the same float; 9 always suffice.
    char text[32];
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const double candidate = std::strtod(text, nullptr);
        // Rounding up may pass the largest float by more than half a step; such a candidate cannot read back.
        if (std::fabs(candidate) >= kFloatRoundingLimit)
            continue;
        if (static_cast<float>(candidate) == value)
            return candidate;
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

Json FloatJson(float value) {
    return ShortestFloat(value);
}

}  // namespace

JsonFieldWriter::JsonFieldWriter() : root_(Json::object()) {
    stack_.push_back(&root_);
}

void JsonFieldWriter::Put(std::string_view name, Json value) {
    Json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
    } else {
        top[std::string(name)] = std::move(value);
    }
}

Json& JsonFieldWriter::Open(std::string_view name, Json container) {
    Json& top = *stack_.back();
    Json* opened = nullptr;
    if (top.is_array()) {
        top.push_back(std::move(container));
        opened = &top.back();
    } else {
        opened = &(top[std::string(name)] = std::move(container));
    }
    stack_.push_back(opened);
    return *opened;
}

void JsonFieldWriter::Visit(std::string_view name, bool& value) {
    Put(name, value);
}
void JsonFieldWriter::Visit(std::string_view name, std::int32_t& value) {
    Put(name, value);
}
void JsonFieldWriter::Visit(std::string_view name, std::int64_t& value) {
    Put(name, value);
}
void JsonFieldWriter::Visit(std::string_view name, float& value) {
    Put(name, FloatJson(value));
}
void JsonFieldWriter::Visit(std::string_view name, double& value) {
    Put(name, value);
}
void JsonFieldWriter::Visit(std::string_view name, std::string& value) {
    Put(name, value);
}

void JsonFieldWriter::Visit(std::string_view name, Vec2& value) {
    Put(name, Json{{"x", FloatJson(value.x)}, {"y", FloatJson(value.y)}});
}

void JsonFieldWriter::Visit(std::string_view name, Vec3& value) {
    Put(name, Json{{"x", FloatJson(value.x)}, {"y", FloatJson(value.y)}, {"z", FloatJson(value.z)}});
}

void JsonFieldWriter::Visit(std::string_view name, Vec4& value) {
    Put(name, Json{{"x", FloatJson(value.x)},
                   {"y", FloatJson(value.y)},
                   {"z", FloatJson(value.z)},
                   {"w", FloatJson(value.w)}});
}

void JsonFieldWriter::Visit(std::string_view name, Quat& value) {
    Put(name, Json{{"x", FloatJson(value.x)},
                   {"y", FloatJson(value.y)},
                   {"z", FloatJson(value.z)},
                   {"w", FloatJson(value.w)}});
}

void JsonFieldWriter::Visit(std::string_view name, Color& value) {
    Put(name, Json{{"r", FloatJson(value.r)},
                   {"g", FloatJson(value.g)},
                   {"b", FloatJson(value.b)},
                   {"a", FloatJson(value.a)}});
}

bool JsonFieldWriter::BeginObject(std::string_view name) {
    Open(name, Json::object());
    return true;
}

void JsonFieldWriter::EndObject() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

bool JsonFieldWriter::BeginArray(std::string_view name, std::size_t& /*size*/) {
    Open(name, Json::array());
    return true;
}

void JsonFieldWriter::EndArray() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

std::string JsonFieldWriter::ToString(int indent) const {
    // Invalid UTF-8 in a string is replaced rather than thrown, so writing a record never fails.
    return root_.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Norix
