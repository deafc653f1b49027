// The JSON file container: exact bytes on disk, defaults and reports for missing or damaged files, and
// atomic replacement that keeps the previous save when a write fails.
#include <gmock/gmock.h>

#include "engine/scene/JsonFieldWriter.h"
#include "framework/saveload/SaveLoadSystem.h"
#include "tests/engine/core/FileSizeLimit.h"
#include "tests/framework/saveload/HexUtf16.h"
#include "tests/framework/saveload/SampleRecords.h"

using namespace General::SaveLoad;
using namespace SaveLoadTest;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Saves and loads sample records through a SaveLoadSystem and compares the records, the raw files
// and the logs. A save turns the record into compact JSON, encodes it if the record type asks for
// that, and writes it through a temporary file; a load reverses this. Damage is handled at two
// levels: an unreadable file yields the default record and false, while a bad field falls back to
// its own default and the load still succeeds. Write errors come to light after TrySave has
// returned, so tests collect them with WriteFailures().
class JsonBackendTest : public SaveLoadFixture {
protected:
    SaveLoadSystem system;
};

TEST_F(JsonBackendTest, TheFileHoldsUpperCaseHexOfTheUtf16BytesOfTheCompactJson) {
    JsonBinaryRecord record = Filled<JsonBinaryRecord>();
    ASSERT_TRUE(system.TrySave(record));
    const std::string stored = ReadFile("sample.slsy");
    // Finding no other character also rules out a line break or a byte order mark outside the
    // digits.
    EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // Each UTF-16 unit takes four digits, so a remainder would mean a cut-off character.
    EXPECT_EQ(stored.size() % 4, 0u);
    // Decoding with the independent reader pins the field order, the absence of spaces, the number
    // forms, and that letters outside ASCII are stored directly and not as escapes.
    EXPECT_EQ(DecodeHexUtf16(stored),
              R"({"flag":true,"count":-7,"big":9000000000,"ratio":0.1,"precise":2.5e-10,)"
              R"("name":"Tractor \"Ünïcode\" <&> 😀","position":{"x":1.5,"y":-2.0,"z":3.25},"kind":2,)"
              R"("inner":{"value":42,"label":"stump"},"steps":[0,3,1],)"
              R"("items":[{"value":1,"label":"a"},{"value":2,"label":""}]})");
}

TEST_F(JsonBackendTest, ARecordWithoutEncodingIsStoredAsPlainJson) {
    JsonPlainRecord record;
    record.count = 3;
    ASSERT_TRUE(system.TrySave(record));
    // The file equals the JSON text itself, with no digits and nothing added around it.
    EXPECT_EQ(ReadFile("plain.json"), Norix::ToJson(record));
}

TEST_F(JsonBackendTest, ASavedRecordLoadsBackFieldForField) {
    JsonBinaryRecord record = Filled<JsonBinaryRecord>();
    ASSERT_TRUE(system.TrySave(record));
    // Starts with default values, so equality with the filled record shows that the load supplied
    // the fields.
    JsonBinaryRecord back;
    EXPECT_TRUE(system.TryLoad(back));
    EXPECT_EQ(back, record);
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

TEST_F(JsonBackendTest, AHandWrittenFileInEitherLetterCaseLoadsAndAbsentFieldsTakeDefaults) {
    const std::string json = R"({"count":12,"name":"hand","steps":[4,5],"unknown":true})";
    for (const bool upperCase : {true, false}) {
        WriteFile("sample.slsy", EncodeAsciiHexUtf16(json, upperCase));
        // The record is filled beforehand so that values left over from before the load would
        // show. Fields absent from the file must return to their defaults, not keep what the
        // record held.
        JsonBinaryRecord record = Filled<JsonBinaryRecord>();
        EXPECT_TRUE(system.TryLoad(record));
        // Only the three known fields of the file differ from a default record; the key "unknown"
        // is ignored and does not make the load fail.
        JsonBinaryRecord expected;
        expected.count = 12;
        expected.name = "hand";
        expected.steps = {4, 5};
        EXPECT_EQ(record, expected);
    }
}

TEST_F(JsonBackendTest, NoFileGivesTheDefaultRecordAndLogsNothing) {
    JsonBinaryRecord record = Filled<JsonBinaryRecord>();
    // False means that nothing was loaded, but the record is still overwritten with defaults.
    EXPECT_FALSE(system.TryLoad(record));
    EXPECT_EQ(record, JsonBinaryRecord{});
    // A missing file is a normal state, as on a first start, so not even an info line is expected.
    EXPECT_TRUE(Logs().Entries().empty());
}

struct CorruptFile {
    const char* description;
    std::string content;
};

// GoogleTest finds this function by argument-dependent lookup and prints the description for a
// failing case in place of the raw content.
void PrintTo(const CorruptFile& file, std::ostream* out) {
    *out << file.description;
}

class CorruptJsonFileTest : public JsonBackendTest, public ::testing::WithParamInterface<CorruptFile> {};

TEST_P(CorruptJsonFileTest, LoadsAsTheDefaultRecordWithAReportAndKeepsTheContentAside) {
    // The file is written directly, past the save system, so the load meets exactly these bytes.
    WriteFile("sample.slsy", GetParam().content);
    JsonBinaryRecord record = Filled<JsonBinaryRecord>();
    EXPECT_FALSE(system.TryLoad(record));
    EXPECT_EQ(record, JsonBinaryRecord{});
    // Only the presence of a report is checked, as the cases fail at different stages and with
    // different messages.
    EXPECT_THAT(ExceptionReports(), ::testing::Not(IsEmpty()));
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Save file " + PathOf("sample.slsy") +
                                                              " could not be read; its content is kept in " +
                                                              PathOf("sample.slsy.corrupt") + "."));
    // The damaged content is copied, not moved: both files hold it afterwards, so the next save
    // can replace the original without losing the evidence.
    EXPECT_EQ(ReadFile("sample.slsy.corrupt"), GetParam().content);
    EXPECT_EQ(ReadFile("sample.slsy"), GetParam().content);  // the save itself is left for the next write
}

// The cases fail at successive stages. The odd length, the pair ZZ, the plain JSON and the
// trailing line break are not valid hexadecimal; the truncated text decodes but does not parse;
// the array parses but is no object. The line break counts as a character: 44 digits plus one make
// an odd length of 45.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptJsonFileTest,
    ::testing::Values(CorruptFile{"odd length", EncodeAsciiHexUtf16(R"({"count":1})") + "7"},
                      CorruptFile{"non-hexadecimal pair", "7B00ZZ00"},
                      CorruptFile{"truncated JSON", EncodeAsciiHexUtf16(R"({"count":1,"steps":[1,)")},
                      CorruptFile{"not an object", EncodeAsciiHexUtf16("[1,2,3]")},
                      CorruptFile{"plain JSON", R"({"count":1})"},
                      CorruptFile{"line break at the end", EncodeAsciiHexUtf16(R"({"count":1})") + "\n"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "non-hexadecimal pair"
        // becomes "non_hexadecimal_pair". Two descriptions that differ only in punctuation would
        // collide.
        std::string name = info.param.description;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(JsonBackendTest, AnEmptyFileLoadsAsTheDefaultRecordWithAReportAndIsKeptAside) {
    WriteFile("sample.slsy", "");
    JsonBinaryRecord record = Filled<JsonBinaryRecord>();
    // An empty file is not treated like a missing one: the result is the same default record and
    // false, but here with a report and a kept copy.
    EXPECT_FALSE(system.TryLoad(record));
    EXPECT_EQ(record, JsonBinaryRecord{});
    EXPECT_EQ(ExceptionReports().size(), 1u);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Save file " + PathOf("sample.slsy") +
                                                              " could not be read; its content is kept in " +
                                                              PathOf("sample.slsy.corrupt") + "."));
    // The copy has no content to compare, so its existence is what counts.
    EXPECT_TRUE(Norix::FileSystem::Exists(PathOf("sample.slsy.corrupt")));
}

struct DamagedFields {
    const char* description;
    std::string json;
    std::vector<std::string> warnings;  // after "Save file <path>, field "
};

void PrintTo(const DamagedFields& file, std::ostream* out) {
    *out << file.description;
}

class DamagedFieldsTest : public JsonBackendTest, public ::testing::WithParamInterface<DamagedFields> {};

TEST_P(DamagedFieldsTest, KeepTheirDefaultsWhileTheOtherFieldsLoadWithOneWarningEach) {
    WriteFile("sample.slsy", EncodeAsciiHexUtf16(GetParam().json));
    JsonBinaryRecord record = Filled<JsonBinaryRecord>();
    // Damage inside single fields does not fail the load, in contrast to damage of the file as a
    // whole.
    EXPECT_TRUE(system.TryLoad(record));
    // Each case stores this name, so the check shows that reading goes on past the damaged fields.
    EXPECT_EQ(record.name, "kept");
    std::vector<std::string> expected;
    for (const std::string& warning : GetParam().warnings)
        expected.push_back("Save file " + PathOf("sample.slsy") + ", field " + warning);
    std::vector<std::string> fieldWarnings;
    for (const std::string& warning : Logs().Messages(Norix::LogLevel::Warning)) {
        // Keeps the warnings about fields and leaves out others, such as one about the copy put
        // aside.
        if (warning.find(", field ") != std::string::npos)
            fieldWarnings.push_back(warning);
    }
    // Comparing whole lists checks the number and the order of the warnings as well as their
    // texts.
    EXPECT_EQ(fieldWarnings, expected);
    // The complete file is kept aside even though most of it may have loaded, because the next
    // save would overwrite the damaged values with defaults.
    EXPECT_EQ(ReadFile("sample.slsy.corrupt"), EncodeAsciiHexUtf16(GetParam().json));
}

// 4294967296 is two to the 32nd power, one more than 32 bits can hold. A wrong type for "inner"
// costs the whole object, while a bad value in a list names its zero-based element, as in
// items[1].value for the second. With only "name" present, the other ten fields are reported in
// record order, and a missing "position" gives one warning, not one for each coordinate.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedFieldsTest,
    ::testing::Values(
        DamagedFields{
            "wrong_field_type",
            R"({"flag":true,"count":"many","big":1,"ratio":1,"precise":1,"name":"kept",)"
            R"("position":{"x":1,"y":2,"z":3},"kind":0,"inner":{"value":1,"label":""},"steps":[],"items":[]})",
            {"count: expected an integer, found a string; its default is used instead."}},
        DamagedFields{"wrong_nested_type",
                      R"({"flag":true,"count":1,"big":1,"ratio":1,"precise":1,"name":"kept",)"
                      R"("position":{"x":1,"y":2,"z":3},"kind":0,"inner":[1],"steps":[],"items":[]})",
                      {"inner: expected an object, found an array; its default is used instead."}},
        DamagedFields{
            "integer_out_of_range",
            R"({"flag":true,"count":4294967296,"big":1,"ratio":1,"precise":1,"name":"kept",)"
            R"("position":{"x":1,"y":2,"z":3},"kind":0,"inner":{"value":1,"label":""},"steps":[],"items":[]})",
            {"count: integer out of range; its default is used instead."}},
        DamagedFields{"an_element_of_a_list",
                      R"({"flag":true,"count":1,"big":1,"ratio":1,"precise":1,"name":"kept",)"
                      R"("position":{"x":1,"y":2,"z":3},"kind":0,"inner":{"value":1,"label":""},"steps":[],)"
                      R"("items":[{"value":1,"label":""},{"value":"x","label":""}]})",
                      {"items[1].value: expected an integer, found a string; its default is used instead."}},
        DamagedFields{
            "missing_fields",
            R"({"name":"kept"})",
            {"flag: missing; its default is used instead.", "count: missing; its default is used instead.",
             "big: missing; its default is used instead.", "ratio: missing; its default is used instead.",
             "precise: missing; its default is used instead.",
             "position: missing; its default is used instead.", "kind: missing; its default is used instead.",
             "inner: missing; its default is used instead.", "steps: missing; its default is used instead.",
             "items: missing; its default is used instead."}}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(JsonBackendTest, SavingAgainReplacesTheWholeFile) {
    JsonBinaryRecord record = Filled<JsonBinaryRecord>();
    ASSERT_TRUE(system.TrySave(record));
    JsonBinaryRecord small;
    // The second record is shorter than the first, so anything left of the old file would show
    // behind the new text.
    ASSERT_TRUE(system.TrySave(small));
    EXPECT_EQ(DecodeHexUtf16(ReadFile("sample.slsy")), Norix::ToJson(small));
    // The temporary file has taken the save's place and must not stay behind.
    EXPECT_FALSE(Norix::FileSystem::Exists(Norix::FileSystem::TemporaryPathFor(PathOf("sample.slsy"))));
}

TEST_F(JsonBackendTest, AWriteThatFailsKeepsThePreviousFileTheNewRecordInPlayAndReports) {
    JsonBinaryRecord saved = Filled<JsonBinaryRecord>();
    ASSERT_TRUE(system.TrySave(saved));
    const std::string before = ReadFile("sample.slsy");
    // A folder where the temporary file goes: the write fails before the save file is touched.
    Norix::FileSystem::CreateFolders(Norix::FileSystem::TemporaryPathFor(PathOf("sample.slsy")) + "/x");

    JsonBinaryRecord changed;
    changed.count = 1;
    // The result is not checked here because the write may fail only after the call;
    // WriteFailures() below brings the failure to light.
    system.TrySave(changed);
    const std::vector<std::string> failures = WriteFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures.front(), HasSubstr("sample.slsy"));
    EXPECT_EQ(ReadFile("sample.slsy"), before);
    JsonBinaryRecord back;
    // The disk still holds the old save, yet the load gives the new record: the system remembers
    // what was handed over and prefers it to the file.
    EXPECT_TRUE(system.TryLoad(back));
    EXPECT_EQ(back, changed) << "the record handed over stays what the game reads";
    // TrySave passes on the outcome of the earlier write, so the caller learns of the failure at
    // the next save.
    EXPECT_FALSE(system.TrySave(changed)) << "the last write failed";
}

TEST_F(JsonBackendTest, ADiskThatFillsUpMidWriteKeepsThePreviousSave) {
    JsonBinaryRecord saved = Filled<JsonBinaryRecord>();
    ASSERT_TRUE(system.TrySave(saved));
    const std::string before = ReadFile("sample.slsy");

    JsonBinaryRecord large = Filled<JsonBinaryRecord>();
    // Each step takes two characters, "7,", and each character four digits, so the list alone
    // needs about 160000 bytes, far above the limit of 8192.
    large.steps.assign(20000, 7);
    {
        NorixTest::FileSizeLimit limit(8192);
        system.TrySave(large);
        // Flushing inside the block makes the write happen while the limit is in force; after the
        // block it could succeed.
        Norix::FileWriter::Shared().Flush();
    }
    EXPECT_EQ(WriteFailures().size(), 1u);
    // The cut-off data went to the temporary file, so the previous save is unchanged byte for
    // byte.
    EXPECT_EQ(ReadFile("sample.slsy"), before);
}

TEST_F(JsonBackendTest, AFolderThatCannotBeCreatedFailsTheSaveWithAReport) {
    const std::string blocked = PathOf("blocked");
    // A file stands where the path needs a folder, so "blocked/data" can't be created.
    WriteFile("blocked", "a file, not a folder");
    Norix::PersistentData::SetPath(blocked + "/data");
    JsonBinaryRecord record;
    system.TrySave(record);
    const std::vector<std::string> failures = WriteFailures();
    // Called while the blocked path is still set, and after the first failure is known, so that it
    // can report that failure.
    const bool savedAgain = system.TrySave(record);
    // The path is shared by the whole process. It is put back before the first ASSERT, because a
    // failing ASSERT leaves the test at once and later tests would inherit the blocked path.
    Norix::PersistentData::SetPath({});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures.front(), HasSubstr(blocked + "/data/sample.slsy"));
    EXPECT_FALSE(savedAgain);
}

}  // namespace
