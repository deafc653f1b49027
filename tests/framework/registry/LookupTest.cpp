// Looking services up: silent misses, the asker's appeal type and the permission checker's verdicts.
#include <gmock/gmock.h>

#include "framework/registry/MediatorSystem.h"
#include "tests/framework/registry/RegistryFixture.h"

using namespace RegistryTest;
using General::SetMode;
using Norix::LogLevel;

namespace {

// Asks a mediator for services and checks the result, the caller's variable and the log together.
// A lookup passes the asker along, whose type is weighed against the lock and access table of the
// wanted service. A failed lookup clears the caller's variable, and only a refusal by an access
// table leaves a warning. Each test gets its own registry, created with the fixture object.
class LookupTest : public RegistryFixture {
protected:
    std::shared_ptr<General::MediatorSystem> registry = General::MediatorSystem::Create();
};

TEST_F(LookupTest, ATypeNeverRegisteredIsNotFoundAndNothingIsLogged) {
    // Another service is registered so that the miss concerns the type and not an empty registry.
    registry->Add(std::make_shared<Spawner>(), SetMode::Force);
    auto held = std::make_shared<LevelHub>();
    // Both targets start out set, so the checks below show that a miss resets them and doesn't
    // merely leave them alone.
    std::shared_ptr<LevelHub> found = held;
    Norix::Ref<SequencingService> component(&CreateComponent<SequencingService>());

    EXPECT_FALSE(registry->GetSingleComponent(this, found));
    EXPECT_FALSE(registry->GetSingleComponent(this, component));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(component.IsSet());
    EXPECT_TRUE(Logs().Entries().empty());
}

// The missing asker costs a log line but no refusal, because LevelHub has no access table here.
// The level of 3 shows that the registered instance came back.
TEST_F(LookupTest, AnAbsentAskerIsLoggedAndTheLookupStillSucceeds) {
    registry->Add(std::make_shared<LevelHub>(3), SetMode::Force);
    const Asker* nobody = nullptr;
    std::shared_ptr<LevelHub> found;
    ASSERT_TRUE(registry->GetSingleComponent(nobody, found));
    EXPECT_EQ(found->level, 3);
    EXPECT_THAT(Logs().Messages(LogLevel::Log), ::testing::ElementsAre("AppealType is null."));
}

TEST_F(LookupTest, ALockedServiceIsNotFoundWithoutAMessage) {
    registry->Add(std::make_shared<LevelHub>(), SetMode::Force);
    registry->Permissions().SetLocked(typeid(LevelHub), true);
    std::shared_ptr<LevelHub> found;
    EXPECT_FALSE(registry->GetSingleComponent(this, found));
    EXPECT_TRUE(Logs().Entries().empty());

    // Unlocking is enough to make the service available again; it stayed registered while locked.
    registry->Permissions().SetLocked(typeid(LevelHub), false);
    EXPECT_TRUE(registry->GetSingleComponent(this, found));
}

TEST_F(LookupTest, AServiceWithAnAccessTableAdmitsOnlyTheAskersItNames) {
    registry->Add(std::make_shared<LevelHub>(), SetMode::Force);
    auto& admitted = CreateComponent<Asker>("Admitted");
    auto& stranger = CreateComponent<SequencingService>("Stranger");
    // The first grant gives the service a table, and from then on askers not in it are turned
    // away.
    registry->Permissions().GrantAccess(typeid(LevelHub), typeid(Asker));

    std::shared_ptr<LevelHub> found;
    EXPECT_TRUE(registry->GetSingleComponent(&admitted, found));
    // The variable still holds the service from the admitted lookup, so the null check below
    // proves that a refusal clears it.
    EXPECT_FALSE(registry->GetSingleComponent(&stranger, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_THAT(
        Logs().Messages(LogLevel::Warning),
        ::testing::ElementsAre("Have No Access RegistryTest.SequencingService -> RegistryTest.LevelHub"));
}

TEST_F(LookupTest, TheAppealTypeIsTheAskersConcreteType) {
    registry->Add(std::make_shared<LevelHub>(), SetMode::Force);
    registry->Permissions().GrantAccess(typeid(LevelHub), typeid(SequencingService));
    // The pointer's static type is Component, which the table doesn't list. The lookup succeeds
    // only because the type is taken from the object itself, SequencingService.
    const Norix::Component* asBase = &CreateComponent<SequencingService>();
    std::shared_ptr<LevelHub> found;
    EXPECT_TRUE(registry->GetSingleComponent(asBase, found));
}

}  // namespace
