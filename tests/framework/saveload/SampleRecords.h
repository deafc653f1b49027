// Records of every field kind, declared for each backend and encoding, and a fixture with a log capture and a
// temporary persistent data folder.
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/core/PersistentData.h"
#include "framework/saveload/DataAttribute.h"
#include "tests/support/EngineFixture.h"

namespace SaveLoadTest {

// Supplies the records and helpers that the save/load tests share. SampleFields lists its members
// to a visitor, empty derived structs turn that one layout into distinct types, and the
// DataAttribute specialisations at the end bind such types to a file name, a backend and an
// encoding. A test typically fills a record, sends it through a SaveLoadSystem and compares the
// result with the defaulted equality. SaveLoadFixture gives access to the files and warnings this
// leaves behind.
enum class Kind : std::int32_t { First = 0, Second = 1, Third = 2 };

// Serves both as a single nested field and as the element type of a list, so nesting is covered in
// both positions.
struct Inner {
    std::int32_t value = 0;
    std::string label;

    // Not const, so that a visitor can fill the fields as well as read them.
    void VisitFields(Norix::FieldVisitor& v) {
        Norix::Field(v, "value", value);
        Norix::Field(v, "label", label);
    }
    bool operator==(const Inner&) const = default;
};

// A new member must also be added to VisitFields and Filled. The equality picks it up by itself,
// so a member that is filled but not visited makes the round-trip tests fail.
struct SampleFields {
    bool flag = false;
    std::int32_t count = 0;
    std::int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string name;
    Norix::Vec3 position{0.0f, 0.0f, 0.0f};
    Kind kind = Kind::First;
    Inner inner;
    std::vector<std::int32_t> steps;
    std::vector<Inner> items;

    // The order of these calls is the order of the saved fields; the XML test, for one, expects
    // the flag on the line right after the root element.
    void VisitFields(Norix::FieldVisitor& v) {
        Norix::Field(v, "flag", flag);
        Norix::Field(v, "count", count);
        Norix::Field(v, "big", big);
        Norix::Field(v, "ratio", ratio);
        Norix::Field(v, "precise", precise);
        Norix::Field(v, "name", name);
        Norix::Field(v, "position", position);
        Norix::Field(v, "kind", kind);
        Norix::Field(v, "inner", inner);
        Norix::Field(v, "steps", steps);
        Norix::Field(v, "items", items);
    }
    // Compares member by member, floating-point values included, so a round trip has to restore
    // exactly the same numbers and not just close ones.
    bool operator==(const SampleFields&) const = default;
};

// A record with something in every field.
template <class R>
R Filled() {
    // Each value differs from the member's default, so a field lost on the way shows up as a
    // difference.
    R record;
    record.flag = true;
    record.count = -7;
    // Above the 32-bit maximum of 2147483647, so a detour through a 32-bit integer would be
    // noticed.
    record.big = 9000000000;
    // Has no exact binary form, which makes it a test of the text conversion: it must be written
    // as 0.1 and read back as the same float.
    record.ratio = 0.1f;
    record.precise = 2.5e-10;
    // Quotes need escaping in JSON, the angle brackets and ampersand in XML, and the emoji takes
    // two code units in UTF-16.
    record.name = "Tractor \"Ünïcode\" <&> 😀";
    record.position = Norix::Vec3(1.5f, -2.0f, 3.25f);
    record.kind = Kind::Third;
    record.inner = Inner{42, "stump"};
    record.steps = {0, 3, 1};
    record.items = {Inner{1, "a"}, Inner{2, ""}};
    return record;
}

// These types add nothing but their identity. Descriptors are looked up by type, so each backend
// and encoding under test needs a type of its own; fields, visiting and equality are inherited.
struct JsonBinaryRecord : SampleFields {};
struct OtherJsonBinaryRecord : SampleFields {};
struct JsonPlainRecord : SampleFields {};
struct XmlBinaryRecord : SampleFields {};
struct XmlPlainRecord : SampleFields {};
struct KeyedBinaryRecord : SampleFields {};
struct UnknownBackendRecord : SampleFields {};
struct UnknownEncodingRecord : SampleFields {};
// Has no DataAttribute specialisation below, which is what the refusal tests rely on.
struct UndeclaredRecord : SampleFields {};

// Only basic fields: what the field-by-field preference layout keeps.
struct BasicRecord {
    // Tests initialise this aggregate by position, as in BasicRecord{true, -12, 0.25f, ...}, so
    // reordering the members breaks them.
    bool flag = false;
    std::int32_t count = 0;
    float ratio = 0.0f;
    std::string name;
    Kind kind = Kind::First;

    void VisitFields(Norix::FieldVisitor& v) {
        Norix::Field(v, "flag", flag);
        Norix::Field(v, "count", count);
        Norix::Field(v, "ratio", ratio);
        Norix::Field(v, "name", name);
        Norix::Field(v, "kind", kind);
    }
    bool operator==(const BasicRecord&) const = default;
};

class SaveLoadFixture : public NorixTest::EngineFixture {
protected:
    std::string PathOf(const std::string& fileName) const { return (DataDir() / fileName).string(); }
    // The file's content once the file writer has finished what it was handed.
    std::string ReadFile(const std::string& fileName) const {
        // Without the flush the read could overtake a pending write and return old content or
        // none.
        Norix::FileWriter::Shared().Flush();
        return Norix::FileSystem::ReadText(PathOf(fileName));
    }
    // The warnings of failed background writes, delivered to the log's listeners by the next frame.
    std::vector<std::string> WriteFailures() {
        // The flush comes first so that failures have happened before the frame that delivers
        // them.
        Norix::FileWriter::Shared().Flush();
        StepFrames(1);
        std::vector<std::string> failures;
        for (const std::string& message : Logs().Messages(Norix::LogLevel::Warning)) {
            if (message.starts_with("Cannot "))
                failures.push_back(message);
        }
        return failures;
    }
    // Writes through FileSystem and not the background writer, so tests can load the file straight
    // away without a flush.
    void WriteFile(const std::string& fileName, const std::string& content) {
        Norix::FileSystem::WriteText(PathOf(fileName), content);
    }

    // The exception reports logged so far: warnings of three lines (message, stack trace, source), each ended
    // by a line break.
    std::vector<std::string> ExceptionReports() {
        std::vector<std::string> reports;
        for (const std::string& message : Logs().Messages(Norix::LogLevel::Warning)) {
            // Exactly three line breaks, the last one closing the text, tell a report from
            // one-line warnings. The count is checked first, so back() is not called on an empty
            // message.
            if (std::count(message.begin(), message.end(), '\n') == 3 && message.back() == '\n')
                reports.push_back(message);
        }
        return reports;
    }
};

}  // namespace SaveLoadTest

// An explicit specialisation must be declared before anything uses the template for that type, so
// these stand in the header next to the records.
template <>
struct General::DataAttribute<SaveLoadTest::JsonBinaryRecord> : General::DataAttributeBase {
    constexpr DataAttribute()
        : DataAttributeBase("sample.slsy", General::SaveLoadType::Json, General::EncryptionType::Binary) {}
};
template <>
struct General::DataAttribute<SaveLoadTest::OtherJsonBinaryRecord> : General::DataAttributeBase {
    constexpr DataAttribute()
        : DataAttributeBase("other.slsy", General::SaveLoadType::Json, General::EncryptionType::Binary) {}
};
template <>
struct General::DataAttribute<SaveLoadTest::JsonPlainRecord> : General::DataAttributeBase {
    // The two-argument form leaves the encoding at None.
    constexpr DataAttribute() : DataAttributeBase("plain.json", General::SaveLoadType::Json) {}
};
template <>
struct General::DataAttribute<SaveLoadTest::XmlBinaryRecord> : General::DataAttributeBase {
    constexpr DataAttribute()
        : DataAttributeBase("sample.xml", General::SaveLoadType::Xml, General::EncryptionType::Binary) {}
};
template <>
struct General::DataAttribute<SaveLoadTest::XmlPlainRecord> : General::DataAttributeBase {
    constexpr DataAttribute() : DataAttributeBase("plain.xml", General::SaveLoadType::Xml) {}
};
template <>
struct General::DataAttribute<SaveLoadTest::KeyedBinaryRecord> : General::DataAttributeBase {
    // The name has no extension because it serves as the key of a preference entry, not as a file.
    constexpr DataAttribute()
        : DataAttributeBase("keyed-record", General::SaveLoadType::Keyed, General::EncryptionType::Binary) {}
};
template <>
struct General::DataAttribute<SaveLoadTest::UnknownBackendRecord> : General::DataAttributeBase {
    // The type does have a descriptor, so it gets registered; only the backend lookup fails.
    constexpr DataAttribute() : DataAttributeBase("unknown.bin", static_cast<General::SaveLoadType>(7)) {}
};
template <>
struct General::DataAttribute<SaveLoadTest::UnknownEncodingRecord> : General::DataAttributeBase {
    // The backend is a valid one, so the failure arises only when the encoding is needed.
    constexpr DataAttribute()
        : DataAttributeBase("unknown.enc", General::SaveLoadType::Json,
                            static_cast<General::EncryptionType>(9)) {}
};
