// The registry's lists and checker used directly: entries cleared by the liveness check, list purging, and
// the texts of inputs the registry itself never passes on.
#include <gmock/gmock.h>

#include "framework/registry/ComponentList.h"
#include "framework/registry/PermissionChecker.h"
#include "framework/registry/SingleComponentList.h"
#include "tests/framework/registry/RegistryFixture.h"

using namespace RegistryTest;
using General::SetMode;
using General::Mediator::Runtime::ComponentList;
using General::Mediator::Runtime::ComponentType;
using General::Mediator::Runtime::PermissionChecker;
using General::Mediator::Runtime::PermissionStates;
using General::Mediator::Runtime::RegisteredObject;
using General::Mediator::Runtime::SingleComponentList;
using Norix::LogLevel;

namespace {

// Drives the registry's two list types and its permission checker without a mediator in front, so
// return codes, slots and log texts can be seen directly. Engine components go in as weak entries
// and plain services as shared ones. Destroying a scene object leaves its entry in place until a
// TryGet notices it: the single list then blanks the entry, and the multi list drops the member.
class ComponentListsTest : public RegistryFixture {};

TEST_F(ComponentListsTest, TheLivenessCheckClearsTheEntryAndSlotOfADestroyedObject) {
    SingleComponentList list(30);
    auto& service = CreateComponent<SequencingService>();
    ASSERT_EQ(list.Add(RegisteredObject::Weak(&service), SetMode::None, "S"), 0);
    const std::type_index key(typeid(SequencingService));
    EXPECT_EQ(list.ComponentsList().at(key).ComponentType, ComponentType::NorixType);

    Norix::Destroy(&service.GetSceneObject());
    // Starts out filled, so the emptiness check below proves that a failed TryGet clears the
    // caller's value.
    RegisteredObject item = RegisteredObject::Shared(std::make_shared<LevelHub>());
    EXPECT_FALSE(list.TryGet(key, item));

    EXPECT_TRUE(item.IsEmpty());
    // The key remains in the table, otherwise at() would throw; it is only marked as not existing
    // and its index goes back to 0.
    EXPECT_FALSE(list.ComponentsList().at(key).IsExist);
    EXPECT_EQ(list.ComponentsList().at(key).Index, 0);
    // A known type whose object is gone gives a pointer to an empty slot, while a type never added
    // gives null. The slot is kept, so the count stays at 1.
    ASSERT_NE(list[key], nullptr);
    EXPECT_TRUE(list[key]->IsEmpty());
    EXPECT_EQ(list[std::type_index(typeid(LevelHub))], nullptr);
    EXPECT_EQ(list.SlotCount(), 1u);
}

// Add also returns 0 on success, so the result alone doesn't reveal a refusal; the warning and the
// unchanged slot count do. Force mode makes no difference to an empty value.
TEST_F(ComponentListsTest, ListsRefuseAnEmptyValueWithAWarningAndResultZero) {
    SingleComponentList single(30);
    ComponentList multiple(25);
    EXPECT_EQ(single.Add(RegisteredObject{}, SetMode::Force, "S"), 0);
    EXPECT_EQ(multiple.Add(RegisteredObject{}, "M"), 0);
    EXPECT_EQ(Logs().Count(LogLevel::Warning, "Value is null"), 2u);
    EXPECT_EQ(single.SlotCount() + multiple.SlotCount(), 0u);
}

TEST_F(ComponentListsTest, AMultiComponentListIsPurgedOfDestroyedMembersOnRetrieval) {
    ComponentList list(25);
    auto& kept = CreateComponent<Marker>("Kept");
    auto& gone = CreateComponent<Marker>("Gone");
    list.Add(RegisteredObject::Weak(&kept), "M");
    list.Add(RegisteredObject::Weak(&gone), "M");
    Norix::Destroy(&gone.GetSceneObject());

    // Both markers share one key, and the retrieval returns only the live one. The address
    // comparison makes sure the right one was dropped.
    const auto* members = list.TryGet(std::type_index(typeid(Marker)), typeid(Marker));
    ASSERT_NE(members, nullptr);
    ASSERT_EQ(members->Members().size(), 1u);
    EXPECT_EQ(members->Members()[0].EngineAs<Marker>(), &kept);
}

TEST_F(ComponentListsTest, AMultiComponentRegisteredAsAnotherDeclaredTypeIsRefused) {
    class Special : public DualService {};
    ComponentList list(25);
    ASSERT_EQ(list.Add(RegisteredObject::Shared(std::make_shared<Special>()), "First"), 0);
    // A different object of the same concrete class, but held through its base. The concrete type
    // is already listed under the declared type Special, so declaring it as DualService gives -1,
    // and asking for that pair finds nothing.
    std::shared_ptr<DualService> asBase = std::make_shared<Special>();
    EXPECT_EQ(list.Add(RegisteredObject::Shared(asBase), "RegistryTest.DualService"), -1);
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Warning, "The object is already registered! RegistryTest.DualService"));
    EXPECT_EQ(list.TryGet(std::type_index(typeid(Special)), typeid(DualService)), nullptr);
}

TEST_F(ComponentListsTest, ThePermissionCheckerLogsMissingTypesAndReadsThemAsNotFound) {
    PermissionChecker checker;
    // The service comes first here and the asker second, while CheckPermission takes the asker
    // first and the service second.
    checker.GrantAccess(typeid(LevelHub), typeid(Asker));
    EXPECT_EQ(checker.CheckPermission(nullptr, &typeid(LevelHub)), PermissionStates::PermissionNotFound);
    EXPECT_EQ(checker.CheckPermission(&typeid(Spawner), nullptr), PermissionStates::PermissionNotFound);
    EXPECT_FALSE(checker.IsLocked(nullptr));
    EXPECT_THAT(Logs().Messages(LogLevel::Log),
                ::testing::ElementsAre("AppealType is null.", "CheckType is null", "Type is null."));

    // The three verdicts: an asker in the service's table has access, an asker missing from an
    // existing table has none, and a service without a table reads as not found.
    EXPECT_EQ(checker.CheckPermission(&typeid(Asker), &typeid(LevelHub)), PermissionStates::HaveAccess);
    EXPECT_EQ(checker.CheckPermission(&typeid(Spawner), &typeid(LevelHub)), PermissionStates::HaveNoAccess);
    EXPECT_EQ(checker.CheckPermission(&typeid(Spawner), &typeid(Spawner)),
              PermissionStates::PermissionNotFound);
}

}  // namespace
