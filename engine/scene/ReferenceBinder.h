// Walks an object's fields without changing them and hands every reference field, with the same path the JSON
// reader reports ("targets[1]", "stage.next"), to a callback; used to bind references once all objects exist.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace Norix {

class ReferenceBinder final : public FieldVisitor {
public:
    using Callback = std::function<void(const std::string& path, const ReferenceBinding& binding)>;

    explicit ReferenceBinder(Callback onReference);

    bool IsReading() const override { return false; }
    void Visit(std::string_view name, bool&) override { Next(name); }
    void Visit(std::string_view name, std::int32_t&) override { Next(name); }
    void Visit(std::string_view name, std::int64_t&) override { Next(name); }
    void Visit(std::string_view name, float&) override { Next(name); }
    void Visit(std::string_view name, double&) override { Next(name); }
    void Visit(std::string_view name, std::string&) override { Next(name); }
    void Visit(std::string_view name, Vec2&) override { Next(name); }
    void Visit(std::string_view name, Vec3&) override { Next(name); }
    void Visit(std::string_view name, Vec4&) override { Next(name); }
    void Visit(std::string_view name, Quat&) override { Next(name); }
    void Visit(std::string_view name, Color&) override { Next(name); }
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    bool BeginArray(std::string_view name, std::size_t& size) override;
    void EndArray() override;
    void VisitReference(std::string_view name, const ReferenceBinding& binding) override;

private:
    struct Frame {
        std::string path;
        bool isArray = false;
        std::size_t next = 0;
    };

    // The path of field `name` in the open container; inside an array, the next element's.
    std::string Next(std::string_view name);

    Callback onReference_;
    std::vector<Frame> stack_;
};

}  // namespace Norix
