// The framework utilities: collection helpers, null checks with their fixed texts, vectors, the exception
// report.
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/registry/ArrayExtension.h"
#include "framework/registry/BooleanExtension.h"
#include "framework/registry/DictionaryExtension.h"
#include "framework/registry/ExceptionExtensions.h"
#include "framework/registry/ListExtension.h"
#include "framework/registry/NorixObjectExtension.h"
#include "framework/registry/ObjectExtension.h"
#include "framework/registry/Vector3Extension.h"
#include "tests/framework/registry/RegistryFixture.h"

using namespace General;
using Norix::LogLevel;
using ::testing::ElementsAre;

namespace {

// Checks small stateless helpers, mostly by calling them with empty, absent and ordinary values.
// Helpers that write to the log run in tests with the registry fixture, whose captured log shows
// both the text and the level; the others are plain tests without an engine. The null checks come
// in silent and logging forms, and engine objects add a third state, destroyed, which counts as
// null but has its own warning.
class ExtensionsTest : public RegistryTest::RegistryFixture {};

TEST(ArrayExtensionTest, IndicesOfEmptyAndFilledArrays) {
    const std::vector<int> empty;
    const std::vector<int> three{1, 2, 3};
    const std::array<float, 2> two{0.5f, 1.5f};
    // An empty array gives 0, the same as an array of one element, so the last index alone doesn't
    // prove that an element exists. ContainsIndex tells the two apart.
    EXPECT_EQ(ArrayExtension::LastIndex(empty), 0);
    EXPECT_EQ(ArrayExtension::LastIndex(three), 2);
    EXPECT_EQ(ArrayExtension::LastIndex(two), 1);
    EXPECT_FALSE(ArrayExtension::ContainsIndex(empty, 0));
    EXPECT_TRUE(ArrayExtension::ContainsIndex(three, 2));
    EXPECT_FALSE(ArrayExtension::ContainsIndex(three, 3));

    const std::vector<int>* absent = nullptr;
    EXPECT_TRUE(ArrayExtension::IsNullOrEmpty(absent));
    EXPECT_TRUE(ArrayExtension::IsNullOrEmpty(&empty));
    EXPECT_TRUE(ArrayExtension::IsNullOrEmpty(empty));
    EXPECT_FALSE(ArrayExtension::IsNullOrEmpty(&three));
    EXPECT_FALSE(ArrayExtension::IsNullOrEmpty(two));
}

TEST(ListExtensionTest, RemoveLastItemTakesTheLastElementAndLeavesAnEmptyListAlone) {
    std::vector<int> list{4, 5, 6};
    EXPECT_EQ(ListExtension::LastIndex(list), 2);
    ListExtension::RemoveLastItem(list);
    EXPECT_THAT(list, ElementsAre(4, 5));
    ListExtension::RemoveLastItem(list);
    ListExtension::RemoveLastItem(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ListExtension::LastIndex(list), 0);
    // Calling pop_back on an empty vector is undefined behaviour, so the helper has to check for
    // emptiness before it removes.
    ListExtension::RemoveLastItem(list);
    EXPECT_TRUE(list.empty());
}

// A plain insert would keep the old value 1 for "a"; here it becomes 2. Both ordered and hashed
// maps are accepted.
TEST(DictionaryExtensionTest, AddOrReplaceAddsMissingKeysAndReplacesPresentOnes) {
    std::map<std::string, int> ordered{{"a", 1}};
    DictionaryExtension::AddOrReplace(ordered, "a", 2);
    DictionaryExtension::AddOrReplace(ordered, "b", 3);
    EXPECT_EQ(ordered, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
    std::unordered_map<int, std::string> hashed;
    DictionaryExtension::AddOrReplace(hashed, 7, "seven");
    EXPECT_EQ(hashed.at(7), "seven");
}

TEST(BooleanExtensionTest, ReverseValueNegates) {
    EXPECT_FALSE(BooleanExtension::ReverseValue(true));
    EXPECT_TRUE(BooleanExtension::ReverseValue(false));
}

// A quarter turn about +y takes +x to -z. The rotated values are compared with a tolerance because
// the sine and cosine are rounded, while 1 + 0.5 is exact in binary and can be compared directly.
TEST(Vector3ExtensionTest, RotateAndAddX) {
    const Norix::Vec3 turned =
        Vector3Extension::Rotate(Norix::Vec3(1, 0, 0), Norix::AngleAxis(90.0f, {0, 1, 0}));
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.z, -1.0f, 1e-6f);
    EXPECT_EQ(Vector3Extension::AddX(Norix::Vec3(1, 2, 3), 0.5f), Norix::Vec3(1.5f, 2, 3));
}

TEST_F(ExtensionsTest, PlainNullChecksLogTheirFixedTextsOnlyWhenAbsent) {
    const auto present = std::make_shared<int>(1);
    const std::shared_ptr<int> absent;
    const std::function<void()> noCallback;

    // The forms without a text stay silent, even for absent values. An empty std::function counts
    // as null just like an empty pointer.
    EXPECT_TRUE(ObjectExtension::IsNull(absent));
    EXPECT_TRUE(ObjectExtension::IsNull(noCallback));
    EXPECT_FALSE(ObjectExtension::IsNull(present.get()));
    EXPECT_TRUE(ObjectExtension::NotNull(present));
    EXPECT_TRUE(Logs().Entries().empty());

    // A caller's own text goes out at Log level, and only when the value is absent. LogIfNull and
    // LogNotNull use a fixed text at Warning level.
    EXPECT_FALSE(ObjectExtension::IsNull(present, "not shown"));
    EXPECT_TRUE(ObjectExtension::IsNull(absent, "Config is missing"));
    EXPECT_FALSE(ObjectExtension::LogIfNull(present));
    EXPECT_TRUE(ObjectExtension::LogIfNull(absent));
    // Despite its name, LogNotNull warns when the value is absent; it differs from LogIfNull only
    // in the returned truth value. The two warnings expected below come from one absent call to
    // each.
    EXPECT_TRUE(ObjectExtension::LogNotNull(present));
    EXPECT_FALSE(ObjectExtension::LogNotNull(absent));

    EXPECT_THAT(Logs().Messages(LogLevel::Log), ElementsAre("Config is missing"));
    EXPECT_THAT(Logs().Messages(LogLevel::Warning), ElementsAre("Object is null.", "Object is null."));
}

struct EngineNullCase {
    const char* name;
    int state;  // 0 alive, 1 destroyed, 2 absent
    const char* warning;
};

class NorixObjectExtensionTest : public RegistryTest::RegistryFixture,
                                 public ::testing::WithParamInterface<EngineNullCase> {
protected:
    // Builds the handle for the state under test. For the destroyed state the object is destroyed
    // before the handle is made, so the handle holds a non-null address of a dead component,
    // unlike the empty handle of the absent state.
    Norix::Ref<RegistryTest::Asker> Make() {
        if (GetParam().state == 2)
            return {};
        auto& object = CreateObject("Target");
        auto* asker = object.AddComponent<RegistryTest::Asker>();
        if (GetParam().state == 1)
            Norix::Destroy(&object);
        return Norix::Ref<RegistryTest::Asker>(asker);
    }
};

TEST_P(NorixObjectExtensionTest, ChecksOfHandlesAndPointersAgreeAndWarnWithTheTypeName) {
    const Norix::Ref<RegistryTest::Asker> handle = Make();
    // Raw gives the stored address even when the component is dead. That is what lets the pointer
    // checks report "has been destroyed" instead of "real null".
    RegistryTest::Asker* pointer = handle.Raw();
    const bool alive = GetParam().state == 0;

    EXPECT_EQ(NorixObjectExtension::IsNull(handle), !alive);
    EXPECT_EQ(NorixObjectExtension::IsNull(pointer), !alive);
    EXPECT_EQ(NorixObjectExtension::NotNull(handle), alive);
    EXPECT_TRUE(Logs().Entries().empty());

    EXPECT_EQ(NorixObjectExtension::LogIfNull(handle), !alive);
    EXPECT_EQ(NorixObjectExtension::LogNotNull(pointer), alive);
    // One logging call on the handle and one on the pointer, so a dead or absent object yields the
    // same warning twice and a live one yields none.
    const std::vector<std::string> expected =
        alive ? std::vector<std::string>{} : std::vector<std::string>(2, GetParam().warning);
    EXPECT_EQ(Logs().Messages(LogLevel::Warning), expected);
}

// The last argument names each case after its state. GoogleTest allows only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    States, NorixObjectExtensionTest,
    ::testing::Values(EngineNullCase{"Alive", 0, ""},
                      EngineNullCase{"Destroyed", 1,
                                     "Object of type RegistryTest.Asker has been destroyed. Here is null."},
                      EngineNullCase{"Absent", 2, "Object of type RegistryTest.Asker is real null."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtensionsTest, DestroyNotNullDestroysOnlyLiveObjects) {
    auto& object = CreateObject("Target");
    Norix::Ref<RegistryTest::Asker> handle(object.AddComponent<RegistryTest::Asker>());
    // Destroys just the component the handle refers to; the scene object carrying it lives on. The
    // repeated call on the dead handle and the call on a null pointer do nothing and log no error.
    NorixObjectExtension::DestroyNotNull(handle);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(object.IsDestroyed());
    NorixObjectExtension::DestroyNotNull(handle);
    // The cast is needed because a bare nullptr carries no object type.
    NorixObjectExtension::DestroyNotNull(static_cast<Norix::SceneObject*>(nullptr));
    NorixObjectExtension::DestroyNotNull(&object);
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

// Its place in the unnamed namespace is part of the expected report, which prints "(anonymous
// namespace).ConfigError". Moving or renaming the class changes that text.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines are the message, an empty line here, and the type name with dots in place of "::". An
// exception_ptr still reports the concrete type, std.out_of_range. The thrown 42 is no
// std::exception, so it has neither message nor type: "Unknown exception" is followed by two empty
// lines.
TEST_F(ExtensionsTest, TheExceptionReportIsOneWarningOfThreeLinesEachEndedByALineBreak) {
    ExceptionExtensions::Debug(ConfigError("File is corrupt"));
    ExceptionExtensions::Debug(std::make_exception_ptr(std::out_of_range("bad index")));
    ExceptionExtensions::Debug(std::make_exception_ptr(42));
    EXPECT_THAT(Logs().Messages(LogLevel::Warning),
                ElementsAre("File is corrupt\n\n(anonymous namespace).ConfigError\n",
                            "bad index\n\nstd.out_of_range\n", "Unknown exception\n\n\n"));
}

}  // namespace
