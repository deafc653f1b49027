// The preference store keeps texts, integers and floats across reloads, writes every change at once, and
// survives a corrupt or unwritable file with defaults and a warning.
#include <gmock/gmock.h>

#include <filesystem>
#include <limits>

#include "engine/core/FileSystem.h"
#include "engine/core/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

using namespace Norix;
using ::testing::HasSubstr;

namespace {

// Each test changes a PreferenceStore and then opens another store on the same file, so the checks
// see what reached the disk and not what the first one remembers. Damaged files are written by
// hand before a store opens them. Problems with content or saving are not thrown at the caller but
// logged as warnings, which WarnedAbout searches. The last test follows the shared store as the
// data folder changes.
class PreferenceStoreTest : public NorixTest::EngineFixture {
protected:
    std::string StorePath() const { return (DataDir() / PreferenceStore::kFileName).string(); }
    // A part of a message is enough, so tests need not repeat the reason that follows it.
    bool WarnedAbout(const std::string& text) {
        for (const std::string& message : Logs().Messages(LogLevel::Warning))
            if (message.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(PreferenceStoreTest, EveryChangeReachesTheFileAndEntriesKeepTheirKind) {
    {
        PreferenceStore store(StorePath());
        store.SetString("name", "Ünïcode \"quoted\"");
        store.SetInt("coins", -42);
        store.SetFloat("volume", 0.1f);
        // A whole number stored as a float must come back as a float: it reads 2.0 through
        // GetFloat, and GetInt gives its fallback 7.
        store.SetFloat("whole", 2.0f);
    }
    PreferenceStore reloaded(StorePath());
    EXPECT_EQ(reloaded.GetString("name"), "Ünïcode \"quoted\"");
    EXPECT_EQ(reloaded.GetInt("coins"), -42);
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("whole"), 2.0f);
    // A value of another kind reads as the fallback.
    EXPECT_EQ(reloaded.GetInt("whole", 7), 7);
    EXPECT_EQ(reloaded.GetString("coins", "none"), "none");
    // FindString answers empty both for an entry of another kind and for a missing key.
    EXPECT_FALSE(reloaded.FindString("coins").has_value());
    EXPECT_FALSE(reloaded.FindString("absent").has_value());
    EXPECT_TRUE(Logs().Messages(LogLevel::Warning).empty());
}

TEST_F(PreferenceStoreTest, ReplacingAndDeletingEntriesIsWrittenAtOnce) {
    PreferenceStore store(StorePath());
    store.SetInt("key", 1);
    // The key changes its kind; the text replaces the integer instead of standing beside it.
    store.SetString("key", "text");
    store.SetInt("other", 2);
    store.DeleteKey("other");
    // The first store is still open, so this passes only if the changes were written without
    // waiting for its end or a Flush.
    EXPECT_EQ(PreferenceStore(StorePath()).GetString("key"), "text");
    EXPECT_FALSE(PreferenceStore(StorePath()).HasKey("other"));
    store.DeleteAll();
    EXPECT_FALSE(PreferenceStore(StorePath()).HasKey("key"));
}

class CorruptPreferencesTest : public PreferenceStoreTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptPreferencesTest, ACorruptFileGivesDefaultsAWarningAndIsKeptAside) {
    FileSystem::WriteText(StorePath(), GetParam());
    PreferenceStore store(StorePath());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(
        WarnedAbout("Preferences file " + StorePath() + " is corrupt; starting from default preferences"));
    // The damaged text is kept byte for byte under ".corrupt", so the next write to the store's
    // own path does not lose it.
    EXPECT_EQ(FileSystem::ReadText(StorePath() + ".corrupt"), GetParam());

    store.SetInt("a", 5);
    EXPECT_EQ(PreferenceStore(StorePath()).GetInt("a"), 5);
}

// In turn: no JSON at all, an object cut short, valid JSON that is not an object, an empty file,
// and a text that is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Files, CorruptPreferencesTest,
                         ::testing::Values("not json", "{\"a\": 1", "[1, 2]", "", "{\"a\": \"\xff\"}"));

TEST_F(PreferenceStoreTest, EntriesOfAnUnknownKindAreSkippedAndTheRestKept) {
    // 9999999999 is above 2147483647, the largest 32-bit int, so it is dropped like the kinds the
    // store does not know, while "kept" survives.
    FileSystem::WriteText(StorePath(), R"({"flag": true, "big": 9999999999, "kept": 3, "list": [1]})");
    PreferenceStore store(StorePath());
    EXPECT_EQ(store.GetInt("kept"), 3);
    EXPECT_FALSE(store.HasKey("flag"));
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_TRUE(WarnedAbout("Preferences entry \"flag\""));
    EXPECT_TRUE(WarnedAbout("Preferences entry \"list\""));
}

TEST_F(PreferenceStoreTest, AFloatBeyondTheFloatRangeIsKeptAsTheLargestFloatAndSurvivesTheNextWrite) {
    // The largest float is about 3.4e38, so both numbers overflow; each becomes the largest float
    // with its own sign.
    FileSystem::WriteText(StorePath(), R"({"far": 1e39, "near": -3.5e300, "kept": 0.5})");
    {
        PreferenceStore store(StorePath());
        EXPECT_EQ(store.GetFloat("far"), std::numeric_limits<float>::max());
        EXPECT_EQ(store.GetFloat("near"), -std::numeric_limits<float>::max());
        EXPECT_TRUE(
            WarnedAbout("Preferences entry \"far\" in " + StorePath() + " is beyond the range of a float"));
        // An unrelated change makes the store write the file again, clamped values included.
        store.SetInt("other", 1);
    }
    PreferenceStore reloaded(StorePath());
    EXPECT_EQ(reloaded.GetFloat("far"), std::numeric_limits<float>::max());
    EXPECT_EQ(reloaded.GetFloat("kept"), 0.5f);
    // JSON has no infinity, and a "null" in the file would mean that a number was lost in writing.
    EXPECT_EQ(FileSystem::ReadText(StorePath()).find("null"), std::string::npos);
}

TEST_F(PreferenceStoreTest, AFloatThatIsNotAFiniteNumberIsRefusedAndTheEntryKeepsItsValue) {
    PreferenceStore store(StorePath());
    store.SetFloat("volume", 0.25f);
    for (const float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
        // The refused value changes neither the store nor the file, so 0.25 stands after all three
        // tries.
        store.SetFloat("volume", value);
        EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    }
    EXPECT_TRUE(WarnedAbout("Preference \"volume\" cannot hold inf, which is not a finite number"));
    EXPECT_EQ(PreferenceStore(StorePath()).GetFloat("volume"), 0.25f);
}

TEST_F(PreferenceStoreTest, AFailedWriteWarnsKeepsTheValueAndFlushRetries) {
    // The store's folder is a plain file, so nothing can be written into it.
    const std::string folder = (DataDir() / "blocked").string();
    FileSystem::WriteText(folder, "not a folder");
    PreferenceStore store(folder + "/" + PreferenceStore::kFileName);
    // The failed save does not throw; the value stays in memory for a later Flush to write.
    store.SetInt("coins", 9);
    EXPECT_TRUE(WarnedAbout("Preferences could not be saved: "));
    EXPECT_EQ(store.GetInt("coins"), 9);
    EXPECT_FALSE(store.Flush());

    // The plain file has to go before a folder can take its name. Flush then writes the value held
    // since the failed save, with no new Set call.
    FileSystem::Remove(folder);
    FileSystem::CreateFolders(folder);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(store.FilePath()).GetInt("coins"), 9);
}

TEST_F(PreferenceStoreTest, TheSharedStoreFollowsThePersistentDataFolder) {
    PreferenceStore::Shared().SetString("k", "first folder");
    EXPECT_EQ(PreferenceStore::Shared().FilePath(), StorePath());

    const std::string second = (DataDir() / "second").string();
    // Shared() looks up the folder on every call, so changing the variable is enough to switch to
    // another file.
    setenv("NORIX_DATA_DIR", second.c_str(), 1);
    EXPECT_EQ(PreferenceStore::Shared().FilePath(), second + "/" + PreferenceStore::kFileName);
    EXPECT_FALSE(PreferenceStore::Shared().HasKey("k"));
    setenv("NORIX_DATA_DIR", DataDir().c_str(), 1);
    // Going back finds the first folder's entry again; the switch neither moved nor erased it.
    EXPECT_EQ(PreferenceStore::Shared().GetString("k"), "first folder");
}

}  // namespace
