// Registration by record type: descriptors found through the trait, backends and encodings made once and
// shared, types without a descriptor refused on every call, unknown kinds refused quietly.
#include <gmock/gmock.h>

#include "framework/saveload/BinaryEncryption.h"
#include "framework/saveload/Json.h"
#include "framework/saveload/SLComponent.h"
#include "framework/saveload/SaveLoadSystem.h"
#include "tests/framework/saveload/SampleRecords.h"

using namespace General;
using namespace General::SaveLoad;
using namespace SaveLoadTest;

namespace {

// Checks how SaveLoadSystem goes from a record type to a descriptor, a backend and an encoding.
// The first save or load of a declared type registers it and makes the objects its descriptor
// names, if they do not exist yet; later calls reuse them. Tests watch this through
// RegisteredTypeCount, FindBackend and FindEncryption, and through the log and the files. A
// separate test reads the descriptors alone, without a system.
class SaveLoadSystemTest : public SaveLoadFixture {
protected:
    SaveLoadSystem system;
};

TEST(DataAttributeTest, TheTwoDeclarationFormsFillTheFiveFields) {
    // Being constexpr, the descriptor is built during compilation, so its constructors must stay
    // usable in constant expressions.
    constexpr DataAttribute<JsonPlainRecord> twoArguments;
    EXPECT_EQ(twoArguments.FileName, "plain.json");
    EXPECT_EQ(twoArguments.SaveLoadType, SaveLoadType::Json);
    EXPECT_EQ(twoArguments.EncryptionType, EncryptionType::None);
    EXPECT_EQ(twoArguments.KeyedMode, KeyedMode::KeyedToJson);
    // The number equals the count of arguments the descriptor was declared with: 2 here, 3 for the
    // form below.
    EXPECT_EQ(twoArguments.ConstructorID, 2);

    constexpr DataAttribute<XmlBinaryRecord> threeArguments;
    EXPECT_EQ(threeArguments.EncryptionType, EncryptionType::Binary);
    EXPECT_EQ(threeArguments.KeyedMode, KeyedMode::KeyedToJson);
    EXPECT_EQ(threeArguments.ConstructorID, 3);

    // The trait is checked at compile time, so a mistake here stops the build instead of failing a
    // test.
    static_assert(HasDataAttribute<JsonBinaryRecord>);
    static_assert(!HasDataAttribute<UndeclaredRecord>);
}

TEST_F(SaveLoadSystemTest, ATypeWithoutADescriptorIsRefusedOnEveryCallAndNeverTouched) {
    UndeclaredRecord record = Filled<UndeclaredRecord>();
    EXPECT_FALSE(system.TrySave(record));
    EXPECT_FALSE(system.TryLoad(record));
    EXPECT_FALSE(system.TryLoad(record));
    EXPECT_EQ(record, Filled<UndeclaredRecord>());
    // One save and two loads make three warnings: the refusal is logged anew on each call, not
    // just once per type.
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Warning, "The attribute was not found."), 3u);
    EXPECT_EQ(system.RegisteredTypeCount(), 0u);
}

TEST_F(SaveLoadSystemTest, RecordTypesNamingTheSameKindsShareOneBackendAndOneEncoding) {
    JsonBinaryRecord first = Filled<JsonBinaryRecord>();
    ASSERT_TRUE(system.TrySave(first));
    const ISaveLoad* backend = system.FindBackend(SaveLoadType::Json);
    const IEncryption* encoding = system.FindEncryption(EncryptionType::Binary);
    ASSERT_NE(backend, nullptr);
    ASSERT_NE(encoding, nullptr);
    EXPECT_NE(dynamic_cast<const Json*>(backend), nullptr);
    EXPECT_NE(dynamic_cast<const BinaryEncryption*>(encoding), nullptr);

    // Even a load that fails for lack of a file registers its type, which is why the count below
    // reaches two.
    OtherJsonBinaryRecord second;
    EXPECT_FALSE(system.TryLoad(second));  // no file yet
    EXPECT_EQ(system.FindBackend(SaveLoadType::Json), backend);
    EXPECT_EQ(system.FindEncryption(EncryptionType::Binary), encoding);
    // The lookups create nothing: no record used so far names the XML backend or the None
    // encoding, so both give null.
    EXPECT_EQ(system.FindBackend(SaveLoadType::Xml), nullptr);
    EXPECT_EQ(system.FindEncryption(EncryptionType::None), nullptr);
    EXPECT_EQ(system.RegisteredTypeCount(), 2u);
}

TEST_F(SaveLoadSystemTest, EachRecordTypeGoesToItsOwnFile) {
    JsonBinaryRecord first = Filled<JsonBinaryRecord>();
    OtherJsonBinaryRecord second;
    // Only the count is set, so mixing up the two files would show in either comparison.
    second.count = 99;
    ASSERT_TRUE(system.TrySave(first));
    ASSERT_TRUE(system.TrySave(second));
    JsonBinaryRecord firstBack;
    OtherJsonBinaryRecord secondBack;
    EXPECT_TRUE(system.TryLoad(firstBack));
    EXPECT_TRUE(system.TryLoad(secondBack));
    EXPECT_EQ(firstBack, first);
    EXPECT_EQ(secondBack.count, 99);
    // The checks below look at the disk directly, so pending background writes have to be finished
    // first.
    Norix::FileWriter::Shared().Flush();
    EXPECT_TRUE(Norix::FileSystem::Exists(PathOf("sample.slsy")));
    EXPECT_TRUE(Norix::FileSystem::Exists(PathOf("other.slsy")));
}

TEST_F(SaveLoadSystemTest, ABackendOutsideTheKnownKindsIsRefusedQuietly) {
    UnknownBackendRecord record = Filled<UnknownBackendRecord>();
    EXPECT_FALSE(system.TrySave(record));
    EXPECT_FALSE(system.TryLoad(record));
    EXPECT_EQ(record, Filled<UnknownBackendRecord>());
    // Unlike a type without a descriptor, this refusal logs nothing at any level.
    EXPECT_TRUE(Logs().Entries().empty());
    // The type counts as registered although no backend could be found for it.
    EXPECT_EQ(system.RegisteredTypeCount(), 1u);
}

TEST_F(SaveLoadSystemTest, AnEncodingOutsideTheKnownKindsFailsWithAnExceptionReport) {
    UnknownEncodingRecord record = Filled<UnknownEncodingRecord>();
    EXPECT_FALSE(system.TrySave(record));
    EXPECT_FALSE(Norix::FileSystem::Exists(PathOf("unknown.enc")));
    EXPECT_EQ(ExceptionReports().size(), 1u);

    // With a file in place, the failure must come from the encoding and not from a missing file.
    WriteFile("unknown.enc", "7B007D00");
    EXPECT_FALSE(system.TryLoad(record));
    // The JSON backend resets the record when a load fails, so the filled values are gone.
    EXPECT_EQ(record, UnknownEncodingRecord{});
    EXPECT_EQ(ExceptionReports().size(), 2u);
    // The suffix names the copy that would appear if the file itself were treated as damaged.
    EXPECT_FALSE(Norix::FileSystem::Exists(PathOf("unknown.enc.corrupt")));  // the file is not at fault
}

TEST_F(SaveLoadSystemTest, TheProcessHasOneSystemMadeOnFirstUse) {
    ISaveLoadSystem& first = SLComponent::Instance();
    // Compares addresses: both calls must return the same object, not two equal ones.
    EXPECT_EQ(&SLComponent::Instance(), &first);
    EXPECT_NE(dynamic_cast<SaveLoadSystem*>(&first), nullptr);
    JsonPlainRecord record = Filled<JsonPlainRecord>();
    EXPECT_TRUE(first.TrySave(record));
    // A fresh record, so equality can only come from what the shared instance saved and loaded.
    JsonPlainRecord back;
    EXPECT_TRUE(SLComponent::Instance().TryLoad(back));
    EXPECT_EQ(back, record);
}

}  // namespace
