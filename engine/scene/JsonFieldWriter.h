// Writes a record's fields as JSON, keys in visit order: enums as integers, vectors as {"x":..},
// single-precision values in their shortest round-trip form (0.1f reads "0.1"), integers as integers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Json.h"

namespace Norix {

class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter();

    bool IsReading() const override { return false; }
    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, std::int32_t& value) override;
    void Visit(std::string_view name, std::int64_t& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, double& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, Vec2& value) override;
    void Visit(std::string_view name, Vec3& value) override;
    void Visit(std::string_view name, Vec4& value) override;
    void Visit(std::string_view name, Quat& value) override;
    void Visit(std::string_view name, Color& value) override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    bool BeginArray(std::string_view name, std::size_t& size) override;
    void EndArray() override;

    // Compact text by default; `indent` >= 0 pretty-prints with that many spaces per level.
    std::string ToString(int indent = -1) const;

private:
    void Put(std::string_view name, Json value);
    Json& Open(std::string_view name, Json container);

    Json root_;
    std::vector<Json*> stack_;
};

// The JSON text of a record with VisitFields (compact unless `indent` >= 0).
template <VisitableRecord R>
std::string ToJson(R& record, int indent = -1) {
    JsonFieldWriter writer;
    record.VisitFields(writer);
    return writer.ToString(indent);
}

template <VisitableRecord R>
std::string ToJson(const R& record, int indent = -1) {
    R copy = record;
    return ToJson(copy, indent);
}

}  // namespace Norix
