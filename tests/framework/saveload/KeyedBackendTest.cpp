// The preference-store backend: a whole record as one encoded JSON entry, and the field-by-field layout with
// its keys, its conversions and its reports.
#include <gmock/gmock.h>

#include "engine/core/PreferenceStore.h"
#include "engine/scene/JsonFieldWriter.h"
#include "framework/saveload/BinaryEncryption.h"
#include "framework/saveload/Keyed.h"
#include "framework/saveload/KeyedFieldVisitor.h"
#include "framework/saveload/NoneEncryption.h"
#include "framework/saveload/SaveLoadSystem.h"
#include "tests/framework/saveload/HexUtf16.h"
#include "tests/framework/saveload/SampleRecords.h"

using namespace General;
using namespace General::SaveLoad;
using namespace SaveLoadTest;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

namespace {

// Drives the preference-store backend by two routes: through SaveLoadSystem, which takes entry
// name and encoding from the descriptor of KeyedBinaryRecord, and through a Keyed object that is
// handed name, encoding and mode directly. Between saving and loading the tests read the raw text
// in the shared store, so the stored layout is checked apart from the round trip. GoogleTest
// builds a new fixture for each test, while the store is reached through a shared accessor.
class KeyedBackendTest : public SaveLoadFixture {
protected:
    Norix::PreferenceStore& Store() { return Norix::PreferenceStore::Shared(); }

    SaveLoadSystem system;
    Keyed keyed;
    NoneEncryption none;
};

TEST_F(KeyedBackendTest, AWholeRecordIsOneEncodedJsonEntryUnderItsFileName) {
    KeyedBinaryRecord record = Filled<KeyedBinaryRecord>();
    ASSERT_TRUE(system.TrySave(record));
    const std::optional<std::string> stored = Store().FindString("keyed-record");
    ASSERT_TRUE(stored.has_value());
    // Pins the order of the two layers: the record becomes JSON first, and the hex encoding is
    // laid over that whole text.
    EXPECT_EQ(DecodeHexUtf16(*stored), Norix::ToJson(record));

    KeyedBinaryRecord back;
    EXPECT_TRUE(system.TryLoad(back));
    EXPECT_EQ(back, record);
    // The store wrote its own file; a fresh store of the same folder sees the entry.
    EXPECT_EQ(Norix::PreferenceStore(Store().FilePath()).FindString("keyed-record"), stored);
}

TEST_F(KeyedBackendTest, AnAbsentOrDamagedEntryLoadsAsTheDefaultRecordWithAReport) {
    // The record is filled beforehand so that the comparison with the default record proves the
    // failed load reset it.
    KeyedBinaryRecord record = Filled<KeyedBinaryRecord>();
    EXPECT_FALSE(system.TryLoad(record));  // absent: the empty text, which is no JSON
    EXPECT_EQ(record, KeyedBinaryRecord{});
    EXPECT_EQ(ExceptionReports().size(), 1u);

    // This time the entry exists but has an odd length and ends in a character that is no hex
    // digit, so decoding fails.
    Store().SetString("keyed-record", "7B00Z");
    record = Filled<KeyedBinaryRecord>();
    EXPECT_FALSE(system.TryLoad(record));
    EXPECT_EQ(record, KeyedBinaryRecord{});
    EXPECT_EQ(ExceptionReports().size(), 2u);
}

TEST_F(KeyedBackendTest, FieldByFieldEntriesAreKeyedByTypeFileAndFieldName) {
    BasicRecord record{true, -12, 0.25f, "hello / world", Kind::Second};
    ASSERT_TRUE(keyed.TrySave(record, "prefs", &none, KeyedMode::Keyed));
    // ElementsAre checks order as well as content, so the entries must follow the order of the
    // calls in VisitFields. The enum field is filed under int32, its underlying type.
    EXPECT_THAT(
        keyed.Entries(),
        ElementsAre(Field(&KeyedData::Kay, "bool/prefs/flag"), Field(&KeyedData::Kay, "int32/prefs/count"),
                    Field(&KeyedData::Kay, "float/prefs/ratio"), Field(&KeyedData::Kay, "string/prefs/name"),
                    Field(&KeyedData::Kay, "int32/prefs/kind")));
    EXPECT_EQ(Store().FindString("int32/prefs/count"), "-12");
    EXPECT_EQ(Store().FindString("float/prefs/ratio"), "0.25");
    EXPECT_EQ(Store().FindString("bool/prefs/flag"), "true");

    BasicRecord back;
    EXPECT_TRUE(keyed.TryLoad(back, "prefs", &none, KeyedMode::Keyed));
    EXPECT_EQ(back, record);
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

TEST_F(KeyedBackendTest, FieldByFieldLoadKeepsFieldsWhoseEntriesAreAbsentOrDoNotConvert) {
    // Of the three entries only the flag converts, since upper case is accepted. The count is no
    // number, and 1e999 lies far beyond the float range of about 3.4e38. Name and kind get no
    // entry at all.
    Store().SetString("int32/prefs/count", "twelve");
    Store().SetString("bool/prefs/flag", "TRUE");
    Store().SetString("float/prefs/ratio", "1e999");
    BasicRecord record{false, 3, 0.5f, "kept", Kind::Third};
    // The load still returns true: a field that does not convert is reported, not turned into a
    // failure of the whole call.
    EXPECT_TRUE(keyed.TryLoad(record, "prefs", &none, KeyedMode::Keyed));
    EXPECT_EQ(record, (BasicRecord{true, 3, 0.5f, "kept", Kind::Third}));
    // Only count and ratio are reported; the absent name and kind stay silent. The count comes
    // first because it is visited before the ratio.
    EXPECT_EQ(ExceptionReports().size(), 2u);
    EXPECT_THAT(ExceptionReports().front(), HasSubstr("field count"));
}

TEST_F(KeyedBackendTest, FieldsWithoutATextFormAreWrittenAsTheirKindAndReadBackAsFailures) {
    SampleFields record = Filled<SampleFields>();
    ASSERT_TRUE(keyed.TrySave(record, "all", &none, KeyedMode::Keyed));
    EXPECT_EQ(Store().FindString("Norix.Vec3/all/position"), "Norix.Vec3");
    EXPECT_EQ(Store().FindString("record/all/inner"), "record");
    EXPECT_EQ(Store().FindString("array/all/steps"), "array");
    EXPECT_EQ(Store().FindString("int64/all/big"), "9000000000");

    SampleFields back;
    // The kind names written above cannot be turned back into values, so these fields keep what
    // the fresh record held, while the basic fields around them still load.
    EXPECT_TRUE(keyed.TryLoad(back, "all", &none, KeyedMode::Keyed));
    EXPECT_EQ(back.count, record.count);
    EXPECT_EQ(back.big, record.big);
    EXPECT_EQ(back.ratio, record.ratio);
    EXPECT_EQ(back.precise, record.precise);
    EXPECT_EQ(back.name, record.name);
    EXPECT_EQ(back.position, SampleFields{}.position);
    EXPECT_TRUE(back.steps.empty());
    EXPECT_EQ(ExceptionReports().size(), 4u);  // position, inner, steps, items
}

TEST_F(KeyedBackendTest, AModeOutsideTheKnownKindsDoesNothing) {
    BasicRecord record{true, 1, 1.0f, "x", Kind::First};
    const auto unknown = static_cast<KeyedMode>(5);
    // The false result is the only sign of the refusal: no entry is stored and nothing is logged
    // at any level.
    EXPECT_FALSE(keyed.TrySave(record, "prefs", &none, unknown));
    EXPECT_FALSE(keyed.TryLoad(record, "prefs", &none, unknown));
    EXPECT_FALSE(Store().HasKey("bool/prefs/flag"));
    EXPECT_TRUE(Logs().Entries().empty());
}

}  // namespace
