// The registry component: the static registry made on first read, pinned across loads, dropped on destroy.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/scene/Json.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/registry/MC.h"
#include "framework/registry/RegistryTypes.h"
#include "tests/framework/registry/RegistryFixture.h"

using namespace RegistryTest;
using General::MC;
using General::SetMode;

namespace {

// Exercises the process-wide registry behind MC::Instance() and the component that can pin its
// object or drop that registry. The fixture resets the registry around every test, so slot numbers
// start again at 0. The tests set a component's flags first, then trigger a destroy or a scene
// unload, and judge the outcome from outside: by a lookup, by the next slot handed out, or by a
// handle that is still live.
class MCTest : public RegistryFixture {};

TEST_F(MCTest, TheRegistryIsMadeOnFirstReadWithoutAnyMCComponentAndThenStaysTheSame) {
    General::IMediator& first = MC::Instance();
    EXPECT_EQ(&MC::Instance(), &first);
    EXPECT_EQ(GetEngine().FindFirstComponent<MC>(), nullptr);
}

struct DestroyCase {
    const char* name;
    bool removeMediatorOnDestroy;
    bool registrationSurvives;
};

class MCDestroyTest : public RegistryFixture, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(MCDestroyTest, DestroyingTheComponentDropsTheRegistryOnlyWhenAskedTo) {
    auto& object = CreateObject("Mediator");
    object.AddComponent<MC>()->removeMediatorOnDestroy = GetParam().removeMediatorOnDestroy;
    MC::Instance().Add(std::make_shared<LevelHub>(), SetMode::Force);

    // The checks below run without stepping a frame, so the component has to act on its flag
    // within this call.
    Norix::Destroy(&object);

    std::shared_ptr<LevelHub> found;
    EXPECT_EQ(MC::Instance().GetSingleComponent(this, found), GetParam().registrationSurvives);
    // The slot tells which registry answers: a dropped one is replaced by an empty registry, which
    // gives Spawner slot 0, while a surviving one still has LevelHub in slot 0 and gives 1.
    EXPECT_EQ(MC::Instance().Add(std::make_shared<Spawner>(), SetMode::Force),
              GetParam().registrationSurvives ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, MCDestroyTest,
                         ::testing::Values(DestroyCase{"Remove", true, false},
                                           DestroyCase{"Keep", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoadCase {
    const char* name;
    bool dontDestroyOnLoadOnEnable;
};

class MCLoadTest : public RegistryFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MCLoadTest, EnablingTheComponentPinsItsObjectAcrossLevelLoadsOnlyWhenAskedTo) {
    Norix::Scene& level = GetEngine().CreateScene("Level1", 1);
    GetEngine().SetActiveScene(level);
    auto& object = CreateObject("Mediator");
    // The object stays inactive until the flag is set, so the enable that reads the flag comes
    // with SetActive(true) below and sees the chosen value.
    object.SetActive(false);
    auto* mc = object.AddComponent<MC>();
    mc->dontDestroyOnLoadOnEnable = GetParam().dontDestroyOnLoadOnEnable;
    // The handle turns false once the component is gone. The raw pointer must not be used after
    // the unload.
    Norix::Ref<MC> handle(mc);
    object.SetActive(true);

    GetEngine().UnloadScene(level);
    StepFrames(1);

    EXPECT_EQ(static_cast<bool>(handle), GetParam().dontDestroyOnLoadOnEnable);
}

INSTANTIATE_TEST_SUITE_P(Flags, MCLoadTest,
                         ::testing::Values(LoadCase{"Pinned", true}, LoadCase{"LevelBound", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MCTest, DataFilesCreateTheComponentByItsTypeNameAndSetItsFlags) {
    // The type name is known to the factory only after this registration.
    General::RegisterRegistryTypes();
    std::unique_ptr<Norix::Component> created = Norix::TypeRegistry::Instance().CreateComponent("General.MC");
    auto* mc = dynamic_cast<MC*>(created.get());
    ASSERT_NE(mc, nullptr);
    // Both flags start false, so the true values at the end can only come from VisitFields.
    EXPECT_FALSE(mc->dontDestroyOnLoadOnEnable);
    EXPECT_FALSE(mc->removeMediatorOnDestroy);

    const Norix::Json fields =
        Norix::Json::parse(R"({"dontDestroyOnLoadOnEnable": true, "removeMediatorOnDestroy": true})");
    Norix::JsonFieldReader reader(fields);
    mc->VisitFields(reader);
    EXPECT_TRUE(mc->dontDestroyOnLoadOnEnable);
    EXPECT_TRUE(mc->removeMediatorOnDestroy);
}

}  // namespace
