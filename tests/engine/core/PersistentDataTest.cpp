// Where the persistent data folder is: override, environment, XDG data home, home folder; created on use.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/ApplicationInfo.h"
#include "engine/core/PersistentData.h"
#include "tests/support/EngineFixture.h"

using namespace Norix;

namespace {

// Restores an environment variable when the test ends.
class SavedVariable {
public:
    // getenv's pointer may go stale once the environment changes, so the value is copied. The name
    // is kept only as a pointer and must outlive this object, as a literal does.
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name))
            value_ = value;
    }
    ~SavedVariable() {
        // A variable that was unset is unset again instead of being set to an empty text, which a
        // reader could tell apart.
        if (value_) {
            setenv(name_, value_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

class PersistentDataTest : public NorixTest::EngineFixture {
protected:
    // The override and the two names are static and would carry over into later tests, so they are
    // put back here.
    void TearDown() override {
        PersistentData::SetPath({});
        ApplicationInfo::SetCompanyName(company_);
        ApplicationInfo::SetProductName(product_);
        NorixTest::EngineFixture::TearDown();
    }

    std::string Under(const std::string& relative) const { return (DataDir() / relative).string(); }

    // Members are built before the test body and destroyed after TearDown, so they hold the values
    // from before the test and restore them last.
    SavedVariable home_{"HOME"};
    SavedVariable xdg_{"XDG_DATA_HOME"};
    std::string company_ = ApplicationInfo::CompanyName();
    std::string product_ = ApplicationInfo::ProductName();
};

TEST_F(PersistentDataTest, TheEnvironmentVariableNamesTheFolderAndItIsCreated) {
    setenv("NORIX_DATA_DIR", Under("env/data").c_str(), 1);
    EXPECT_EQ(PersistentData::Path(), Under("env/data"));
    EXPECT_TRUE(std::filesystem::is_directory(Under("env/data")));
}

// Locate works out the same path as Path but touches nothing on disk: even the parent "later" is
// absent until Path is called.
TEST_F(PersistentDataTest, LocatingTheFolderLeavesItUncreated) {
    setenv("NORIX_DATA_DIR", Under("later/data").c_str(), 1);
    EXPECT_EQ(PersistentData::Locate(), Under("later/data"));
    EXPECT_FALSE(std::filesystem::exists(Under("later")));
    EXPECT_EQ(PersistentData::Path(), Under("later/data"));
    EXPECT_TRUE(std::filesystem::is_directory(Under("later/data")));
}

TEST_F(PersistentDataTest, TheOverrideWinsOverTheEnvironmentUntilCleared) {
    PersistentData::SetPath(Under("command-line"));
    EXPECT_EQ(PersistentData::Path(), Under("command-line"));
    PersistentData::SetPath({});
    // With the override cleared, the environment variable counts again, here naming the fixture's
    // own data folder.
    EXPECT_EQ(PersistentData::Path(), DataDir().string());
}

TEST_F(PersistentDataTest, WithoutOverridesTheFolderIsNamedAfterCompanyAndProduct) {
    // This variable would win over the folders tried below, so it has to be absent.
    unsetenv("NORIX_DATA_DIR");
    ApplicationInfo::SetCompanyName("Maker");
    ApplicationInfo::SetProductName("Game");
    setenv("HOME", Under("home").c_str(), 1);

    setenv("XDG_DATA_HOME", Under("xdg").c_str(), 1);
    EXPECT_EQ(PersistentData::Path(), Under("xdg/Maker/Game"));

    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PersistentData::Path(), Under("home/.local/share/Maker/Game"));

    // The XDG rules accept absolute paths only, so a relative one counts as unset and the folder
    // under HOME is used.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(PersistentData::Path(), Under("home/.local/share/Maker/Game"));
    EXPECT_TRUE(std::filesystem::is_directory(Under("home/.local/share/Maker/Game")));
}

TEST_F(PersistentDataTest, TheDefaultsNameNoGame) {
    // Read before any test here has changed them for good, as TearDown puts the names back.
    EXPECT_EQ(ApplicationInfo::ProductName(), "Application");
    EXPECT_EQ(ApplicationInfo::CompanyName(), "Norix");
    EXPECT_FALSE(ApplicationInfo::Version().empty());
    EXPECT_EQ(ApplicationInfo::BuildGuid().size(), 32u);
    EXPECT_EQ(ApplicationInfo::EngineVersion(), "Norix " + ApplicationInfo::Version());
}

}  // namespace
