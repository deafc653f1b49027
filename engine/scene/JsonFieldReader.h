// Reads a record's fields from JSON: present fields are filled, absent ones keep their defaults, and a value
// of the wrong kind throws DataError naming the field path ("levels[2].position.x"), or, for saved records,
// is recorded as a fault while the reading goes on.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldFaults.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/DataError.h"
#include "engine/scene/Json.h"

namespace Norix {

class JsonFieldReader final : public FieldVisitor {
public:
    // Called for every reference field present in the source, with its path and JSON value. Without a
    // handler reference fields are skipped (plain records hold none).
    using ReferenceHandler =
        std::function<void(const std::string& path, const Json& value, const ReferenceBinding& binding)>;

    // Reads from `root`, which must outlive the reader. `basePath` prefixes every reported path.
    explicit JsonFieldReader(const Json& root, std::string basePath = {});

    void SetReferenceHandler(ReferenceHandler handler) { onReference_ = std::move(handler); }

    // Data files: a key that no field asked for is an error ("unknown field"), found when its object closes
    // and by CheckRootKeys. Saved records stay lenient, so files written by other versions still load.
    void SetRejectUnknownKeys(bool reject) { rejectUnknown_ = reject; }
    // Checks the outermost object's keys once the visit is over (with SetRejectUnknownKeys).
    void CheckRootKeys() const;
    // Saved records: a field that is missing, of the wrong kind or out of range is recorded in `faults`
    // (which must outlive the reading) and keeps its value, and the reading goes on; without faults it
    // throws.
    void SetFaults(FieldFaults* faults) { faults_ = faults; }

    bool IsReading() const override { return true; }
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
    void VisitReference(std::string_view name, const ReferenceBinding& binding) override;
    void Reject(std::string_view name, const std::string& problem) override;

    // Parses JSON text; malformed text throws DataError ("invalid JSON: parse error at line 1, column 9:
    // ...").
    static Json Parse(std::string_view text);
    // How a JSON value is named in messages ("a string", "an integer", "a fractional number", ...).
    static const char* KindName(const Json& value);

private:
    // Checked conversions; none after Fail.
    std::optional<float> ReadFloat(const Json& value, const std::string& path);
    std::optional<double> ReadDouble(const Json& value, const std::string& path);
    std::optional<std::int64_t> ReadInteger(const Json& value, const std::string& path, std::int64_t min,
                                            std::int64_t max);
    // Throws DataError naming `path`, or records the fault and returns.
    void Fail(const std::string& path, const std::string& problem);
    void Mismatch(const std::string& path, const char* expected, const Json& found);

    struct Frame {
        const Json* node;
        std::string path;
        std::size_t next = 0;            // the next element of an array
        std::vector<std::string> asked;  // keys fields asked for, when unknown keys are rejected
    };

    void CheckKeys(const Frame& frame) const;

    // The value of field `name` in the open container (the next element inside an array), or null when
    // absent.
    const Json* Find(std::string_view name, std::string& path);
    // Reads the named float members of a vector-like field ({"x":..,"y":..}); absent members keep their
    // values.
    void ReadComponents(std::string_view name, std::initializer_list<std::pair<const char*, float*>> members);

    std::vector<Frame> stack_;
    ReferenceHandler onReference_;
    bool rejectUnknown_ = false;
    FieldFaults* faults_ = nullptr;
};

// Fills `record` from JSON text. On failure returns false, sets `error` (when given) to a message naming the
// field, and leaves a copyable record unchanged. Never throws.
template <VisitableRecord R>
bool FromJson(std::string_view text, R& record, std::string* error = nullptr) {
    try {
        const Json root = JsonFieldReader::Parse(text);
        if (!root.is_object())
            throw DataError({}, std::string("expected an object, found ") + JsonFieldReader::KindName(root));
        JsonFieldReader reader(root);
        if constexpr (std::is_copy_assignable_v<R>) {
            R read = record;
            read.VisitFields(reader);
            record = std::move(read);
        } else {
            record.VisitFields(reader);
        }
        return true;
    } catch (const std::exception& failure) {
        if (error)
            *error = failure.what();
        return false;
    } catch (...) {
        if (error)
            *error = "unknown failure while reading";
        return false;
    }
}

}  // namespace Norix
