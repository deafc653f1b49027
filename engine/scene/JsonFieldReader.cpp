// Walks a JSON tree alongside the record's visit; every value is checked for its kind before it is read, so
// no input can make the reader fail other than by a DataError.
#include "engine/scene/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Norix {

namespace {

// An empty base adds no dot: "" and "speed" give "speed", "body" and "speed" give "body.speed".
std::string Join(const std::string& base, std::string_view name) {
    if (base.empty())
        return std::string(name);
    return base + "." + std::string(name);
}

}  // namespace

// The frame keeps a pointer to `root`, so the caller's document must outlive the reader. This
// bottom frame is never popped, which is why the other methods can use stack_.back() without
// testing for an empty stack.
JsonFieldReader::JsonFieldReader(const Json& root, std::string basePath) {
    stack_.push_back(Frame{&root, std::move(basePath)});
}

Json JsonFieldReader::Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        // nlohmann prefixes its messages with "[json.exception.<kind>.<id>] ".
        std::string message = failure.what();
        // Turns "[json.exception.parse_error.101] parse error at ..." into "parse error at ...". A
        // message that does not start with the tag is left whole, even if it contains "] ".
        const std::size_t prefix = message.find("] ");
        if (message.rfind("[json.exception.", 0) == 0 && prefix != std::string::npos)
            message.erase(0, prefix + 2);
        throw DataError({}, "invalid JSON: " + message);
    }
}

// The names carry their article because they complete the sentence "expected ..., found ...".
const char* JsonFieldReader::KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a fractional number";
        default:
            return "an unsupported value";
    }
}

// The reader has two modes. Without a fault list the first fault throws; with one, the fault is
// recorded and this returns, so every caller must stop using the bad value itself after calling
// it.
void JsonFieldReader::Fail(const std::string& path, const std::string& problem) {
    if (!faults_)
        throw DataError(path, problem);
    faults_->Add(path, problem);
}

void JsonFieldReader::Mismatch(const std::string& path, const char* expected, const Json& found) {
    Fail(path, std::string("expected ") + expected + ", found " + KindName(found));
}

// For a value that was read correctly but that the visiting code refuses. Find has already
// advanced `next`, so after element 2 it is 3 and the path ends in "[2]"; in an array, at least
// one element must have been read first.
void JsonFieldReader::Reject(std::string_view name, const std::string& problem) {
    const Frame& top = stack_.back();
    // Inside an array the field is the element just read.
    Fail(top.node->is_array() ? top.path + "[" + std::to_string(top.next - 1) + "]" : Join(top.path, name),
         problem);
}

// An empty result means the fault has already been reported and the target must keep its value;
// NaN is a successful read.
std::optional<double> JsonFieldReader::ReadDouble(const Json& value, const std::string& path) {
    // null is what the writer emits for a value that is not finite.
    if (value.is_null())
        return std::numeric_limits<double>::quiet_NaN();
    if (!value.is_number()) {
        Mismatch(path, "a number", value);
        return std::nullopt;
    }
    return value.get<double>();
}

std::optional<float> JsonFieldReader::ReadFloat(const Json& value, const std::string& path) {
    const std::optional<double> read = ReadDouble(value, path);
    if (!read)
        return std::nullopt;
    // Tested before the cast, since a value at or above the limit has no finite float to round to:
    // 1e39 is refused. NaN skips the test and passes through.
    if (std::isfinite(*read) && std::fabs(*read) >= kFloatRoundingLimit) {
        Fail(path, "number out of range for a single-precision value");
        return std::nullopt;
    }
    return static_cast<float>(*read);
}

std::optional<std::int64_t> JsonFieldReader::ReadInteger(const Json& value, const std::string& path,
                                                         std::int64_t min, std::int64_t max) {
    const auto outOfRange = [&]() -> std::optional<std::int64_t> {
        Fail(path, "integer out of range");
        return std::nullopt;
    };
    // This must come first: is_number_integer is also true for unsigned values, and reading a
    // large one as signed would wrap it. Only max is compared, which is enough because both
    // callers pass a negative min. For a 32-bit field 3000000000 exceeds 2147483647 and is
    // refused.
    if (value.is_number_unsigned()) {
        const auto read = value.get<std::uint64_t>();
        if (read > static_cast<std::uint64_t>(max))
            return outOfRange();
        return static_cast<std::int64_t>(read);
    }
    if (value.is_number_integer()) {
        const auto read = value.get<std::int64_t>();
        if (read < min || read > max)
            return outOfRange();
        return read;
    }
    if (value.is_number_float()) {
        // A whole number written with a fraction part ("3.0") is accepted; 3.5 is not.
        const double read = value.get<double>();
        // The finite test is needed because infinity equals its own truncation and would otherwise
        // pass as whole.
        if (!std::isfinite(read) || std::trunc(read) != read) {
            Mismatch(path, "an integer", value);
            return std::nullopt;
        }
        // max + 1 is a power of two, so the bound is exact even where max itself is not a double.
        if (read < static_cast<double>(min) || read >= static_cast<double>(max) + 1.0)
            return outOfRange();
        // The value is now whole and in range, so the cast is exact. For 64-bit fields max rounds
        // up to 2^63 as a double and adding 1 leaves it there, so 9223372036854775808.0 has
        // already been refused.
        return static_cast<std::int64_t>(read);
    }
    Mismatch(path, "an integer", value);
    return std::nullopt;
}

// Every read goes through here. In an array the name is ignored and elements are handed out in
// order; in an object the member is looked up by name. `path` is filled in either way for
// messages, and a null result tells the caller to leave its target untouched.
const Json* JsonFieldReader::Find(std::string_view name, std::string& path) {
    Frame& top = stack_.back();
    if (top.node->is_array()) {
        path = top.path + "[" + std::to_string(top.next) + "]";
        // Asking past the end is not a fault, even when faults are collected.
        if (top.next >= top.node->size())
            return nullptr;
        return &(*top.node)[top.next++];
    }
    path = Join(top.path, name);
    // Noted before the lookup and before any kind check, so a field holding the wrong kind is not
    // reported as unknown as well.
    if (rejectUnknown_)
        top.asked.emplace_back(name);
    const auto it = top.node->find(std::string(name));
    if (it == top.node->end()) {
        // An absent field is a fault only in collecting mode, so this adds to the list directly;
        // Fail would throw in the other mode, where the field simply keeps its default.
        if (faults_)
            faults_->Add(path, "missing");
        return nullptr;
    }
    return &*it;
}

// There is no conversion from other kinds: 1 or "true" is a mismatch. As in the other scalar
// overloads, the target is written only after the value has passed its check.
void JsonFieldReader::Visit(std::string_view name, bool& value) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return;
    if (!found->is_boolean())
        return Mismatch(path, "a boolean", *found);
    value = found->get<bool>();
}

void JsonFieldReader::Visit(std::string_view name, std::int32_t& value) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return;
    // The 32-bit limits passed here are what make the narrowing cast below keep the value.
    if (const auto read = ReadInteger(*found, path, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()))
        value = static_cast<std::int32_t>(*read);
}

void JsonFieldReader::Visit(std::string_view name, std::int64_t& value) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return;
    if (const auto read = ReadInteger(*found, path, std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::max()))
        value = *read;
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return;
    if (const auto read = ReadFloat(*found, path))
        value = *read;
}

void JsonFieldReader::Visit(std::string_view name, double& value) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return;
    if (const auto read = ReadDouble(*found, path))
        value = *read;
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return;
    if (!found->is_string())
        return Mismatch(path, "a string", *found);
    value = found->get<std::string>();
}

// Reads a small fixed set of floats held as named members. Each is written on its own, so {"x": 1}
// read into (0, 5, 0) gives (1, 5, 0), and in collecting mode one bad component does not stop the
// rest.
void JsonFieldReader::ReadComponents(std::string_view name,
                                     std::initializer_list<std::pair<const char*, float*>> members) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return;
    if (!found->is_object())
        return Mismatch(path, "an object", *found);
    // No frame is pushed for these objects, so CheckKeys would never see their keys and they are
    // compared here. An unknown key throws even when other faults are being collected.
    if (rejectUnknown_) {
        for (const auto& item : found->items()) {
            bool known = false;
            for (const auto& member : members)
                known = known || item.key() == member.first;
            if (!known)
                throw DataError(Join(path, item.key()), "unknown field");
        }
    }
    for (const auto& [key, target] : members) {
        const auto it = found->find(key);
        if (it == found->end()) {
            if (faults_)
                faults_->Add(Join(path, key), "missing");
            continue;
        }
        if (const auto read = ReadFloat(*it, Join(path, key)))
            *target = *read;
    }
}

void JsonFieldReader::Visit(std::string_view name, Vec2& value) {
    ReadComponents(name, {{"x", &value.x}, {"y", &value.y}});
}

void JsonFieldReader::Visit(std::string_view name, Vec3& value) {
    ReadComponents(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
}

void JsonFieldReader::Visit(std::string_view name, Vec4& value) {
    ReadComponents(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
}

void JsonFieldReader::Visit(std::string_view name, Quat& value) {
    ReadComponents(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
}

void JsonFieldReader::Visit(std::string_view name, Color& value) {
    ReadComponents(name, {{"r", &value.r}, {"g", &value.g}, {"b", &value.b}, {"a", &value.a}});
}

// Only a true result pushes a frame, so EndObject must be called after true and must not be called
// after false, or it would close the enclosing object.
bool JsonFieldReader::BeginObject(std::string_view name) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return false;
    if (!found->is_object()) {
        Mismatch(path, "an object", *found);
        return false;
    }
    stack_.push_back(Frame{found, std::move(path)});
    return true;
}

void JsonFieldReader::EndObject() {
    // The root frame stays in place even if an end call has no matching begin.
    if (stack_.size() <= 1)
        return;
    // Checked before the pop because the frame holds the list of names asked for; if this throws,
    // the frame remains on the stack.
    CheckKeys(stack_.back());
    stack_.pop_back();
}

void JsonFieldReader::CheckRootKeys() const {
    CheckKeys(stack_.front());
}

// Compares the keys present with the names the visit asked for, one level at a time. If "body" was
// asked only for "speed", a key "sped" is reported as "body.sped". Fields must therefore be
// visited before the check runs.
void JsonFieldReader::CheckKeys(const Frame& frame) const {
    if (!rejectUnknown_ || !frame.node->is_object())
        return;
    for (const auto& [key, value] : frame.node->items()) {
        if (std::find(frame.asked.begin(), frame.asked.end(), key) == frame.asked.end())
            throw DataError(Join(frame.path, key), "unknown field");
    }
}

bool JsonFieldReader::BeginArray(std::string_view name, std::size_t& size) {
    std::string path;
    const Json* found = Find(name, path);
    if (!found)
        return false;
    if (!found->is_array()) {
        Mismatch(path, "an array", *found);
        return false;
    }
    // Set only on success, so after a false result the caller's `size` is unchanged. The elements
    // are then read by further visits, each taking the next one.
    size = found->size();
    stack_.push_back(Frame{found, std::move(path)});
    return true;
}

// Unlike EndObject there are no names to check, and elements that were not visited are ignored.
void JsonFieldReader::EndArray() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

void JsonFieldReader::VisitReference(std::string_view name, const ReferenceBinding& binding) {
    std::string path;
    // Runs even without a handler: the key still counts as asked for, and inside an array the
    // element is consumed, so the next visit reads the right one.
    const Json* found = Find(name, path);
    if (found && onReference_)
        onReference_(path, *found, binding);
}

}  // namespace Norix
