// Creation of components and assets by their dotted type names.
#include <gmock/gmock.h>

#include "engine/scene/SceneList.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/scene/SceneFixtures.h"

using namespace Norix;
using namespace SceneFixtures;

namespace {

// Checks how TypeRegistry turns dotted names into new components and assets, and how it answers
// questions about types. The tests go through the registry returned by TypeRegistry::Instance().
// Creation and the IsComponent and IsAsset checks work on names alone, TypeNameOf and IsA need a
// live object, and Derives compares a registered name with a C++ type without making one. Names
// that are not registered give null or false.
class RegistryTest : public SceneTest {
protected:
    TypeRegistry& registry = TypeRegistry::Instance();
};

TEST_F(RegistryTest, CreatesRegisteredTypesByDottedName) {
    std::unique_ptr<Component> crate = registry.CreateComponent("SceneFixtures.Crate");
    ASSERT_NE(crate, nullptr);
    // The returned pointer has the base type, so the cast is what proves that a Crate was really
    // built.
    EXPECT_NE(dynamic_cast<Crate*>(crate.get()), nullptr);
    std::unique_ptr<Asset> tuning = registry.CreateAsset("SceneFixtures.Tuning");
    ASSERT_NE(tuning, nullptr);
    // No data file is read here, so 10 is the value a freshly made Tuning starts with.
    EXPECT_EQ(dynamic_cast<Tuning*>(tuning.get())->capacity, 10);
    RegisterSceneTypes();
    // The temporary owner lives until the end of the whole statement, so the raw pointer is still
    // valid when the cast looks at it.
    EXPECT_NE(dynamic_cast<SceneList*>(registry.CreateAsset("Norix.SceneList").get()), nullptr);
}

TEST_F(RegistryTest, ComponentsAndAssetsAreSeparateAndUnknownNamesGiveNull) {
    // Tuning is registered, but as an asset; a name of the other kind gives null just like an
    // unknown one.
    EXPECT_EQ(registry.CreateComponent("SceneFixtures.Tuning"), nullptr);
    EXPECT_EQ(registry.CreateAsset("SceneFixtures.Crate"), nullptr);
    EXPECT_EQ(registry.CreateComponent("SceneFixtures.Missing"), nullptr);
    EXPECT_EQ(registry.CreateComponent(""), nullptr);
    EXPECT_TRUE(registry.IsComponent("SceneFixtures.Follower"));
    EXPECT_FALSE(registry.IsComponent("SceneFixtures.Palette"));
    EXPECT_TRUE(registry.IsAsset("SceneFixtures.Palette"));
}

TEST_F(RegistryTest, RegisteringAgainKeepsOneWorkingEntry) {
    // Repeated registration must neither log an error nor spoil the entry, so calling code need
    // not track whether it has already been done.
    RegisterFixtureTypes();
    RegisterFixtureTypes();
    EXPECT_NE(registry.CreateComponent("SceneFixtures.Crate"), nullptr);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

TEST_F(RegistryTest, NamesTheTypeOfALiveObjectAndMatchesBaseTypes) {
    SceneObject& object = CreateObject("box");
    Crate* crate = object.AddComponent<Crate>();
    EXPECT_EQ(registry.TypeNameOf(*crate), "SceneFixtures.Crate");
    EXPECT_EQ(registry.TypeNameOf(object), "Norix.SceneObject");
    EXPECT_EQ(registry.TypeNameOf(object.GetTransform()), "Norix.Transform");
    EXPECT_TRUE(registry.IsA(*crate, "SceneFixtures.Crate"));
    EXPECT_FALSE(registry.IsA(*crate, "SceneFixtures.Follower"));
    EXPECT_TRUE(registry.IsA(object.GetTransform(), "Norix.Transform"));  // unregistered: exact name
    BigCrate* big = object.AddComponent<BigCrate>();
    // The match goes from subclass to base only: a BigCrate is a Crate, while the plain Crate
    // below is not a BigCrate.
    EXPECT_TRUE(registry.IsA(*big, "SceneFixtures.Crate"));
    EXPECT_FALSE(registry.IsA(*crate, "SceneFixtures.BigCrate"));
}

// A component class that is not registered, to show that sharing the Component base does not make
// two types match.
struct Unrelated : Component {};

TEST_F(RegistryTest, DerivesAnswersByTheRegisteredCppTypeWithoutAnObject) {
    // The template argument is the base asked about and the string names the registered type, so
    // swapping the two changes the answer, as the next two lines show.
    EXPECT_TRUE(registry.Derives<Crate>("SceneFixtures.Crate"));
    EXPECT_TRUE(registry.Derives<Crate>("SceneFixtures.BigCrate"));  // a subclass counts
    EXPECT_FALSE(registry.Derives<BigCrate>("SceneFixtures.Crate"));
    EXPECT_FALSE(registry.Derives<Crate>("SceneFixtures.Follower"));
    EXPECT_FALSE(registry.Derives<Unrelated>("SceneFixtures.Crate"));
    EXPECT_TRUE(registry.Derives<Component>("SceneFixtures.Follower"));
    EXPECT_TRUE(registry.Derives<Asset>("SceneFixtures.Tuning"));
    EXPECT_FALSE(registry.Derives<Component>("SceneFixtures.Tuning"));
    EXPECT_FALSE(registry.Derives<Crate>("SceneFixtures.Missing"));
    EXPECT_FALSE(registry.Derives<Crate>(""));
}

}  // namespace
