// Registering services: slots and indices, refusals with their exact texts, replacement, ownership.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "framework/registry/MC.h"
#include "tests/framework/registry/RegistryFixture.h"

using namespace RegistryTest;
using General::SetMode;
using Norix::LogLevel;

namespace {

// Checks what Add returns and what GetSingleComponent then hands out. Add gives a slot index, or
// -1 with a log line when it refuses a value, so the tests fill a slot beforehand wherever they
// must tell a reused slot from a new one. Plain services are passed and returned as shared_ptr and
// are owned by the registry; component services are passed as raw pointers, returned as Ref
// handles, and die with their scene object. Each test starts from an empty registry, which makes
// the expected indices exact.
class RegistrationTest : public RegistryFixture {};

TEST_F(RegistrationTest, EachNewTypeTakesTheNextSlotAndIsHandedOutByItsConcreteType) {
    auto hub = std::make_shared<LevelHub>(1);
    auto spawner = std::make_shared<Spawner>();
    auto& sequencer = CreateComponent<SequencingService>();

    EXPECT_EQ(Registry().Add(hub, SetMode::Force), 0);
    EXPECT_EQ(Registry().Add(spawner, SetMode::Force), 1);
    EXPECT_EQ(Registry().Add(&sequencer, SetMode::None), 2);

    // The asker may be null and the lookup still succeeds; its static type is needed only to form
    // the call.
    const Asker* asker = nullptr;
    std::shared_ptr<LevelHub> foundHub;
    std::shared_ptr<Spawner> foundSpawner;
    Norix::Ref<SequencingService> foundSequencer;
    // The type of the output argument selects the service, so three lookups with the same asker
    // give three different objects.
    ASSERT_TRUE(Registry().GetSingleComponent(asker, foundHub));
    ASSERT_TRUE(Registry().GetSingleComponent(asker, foundSpawner));
    ASSERT_TRUE(Registry().GetSingleComponent(asker, foundSequencer));
    EXPECT_EQ(foundHub, hub);
    EXPECT_EQ(foundSpawner, spawner);
    EXPECT_EQ(foundSequencer.Get(), &sequencer);
}

TEST_F(RegistrationTest, ASecondLiveComponentWithNoneIsRefusedAndTheFirstStaysRegistered) {
    auto& first = CreateComponent<SequencingService>("First");
    auto& second = CreateComponent<SequencingService>("Second");
    ASSERT_EQ(Registry().Add(&first, SetMode::None), 0);

    // With None a live entry wins over the newcomer: the result is -1, not the occupied slot.
    EXPECT_EQ(Registry().Add(&second, SetMode::None), -1);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning,
                                "The object is already registered! RegistryTest.SequencingService"));

    Norix::Ref<SequencingService> found;
    // The refused component is itself the asker here and still receives the first one.
    ASSERT_TRUE(Registry().GetSingleComponent(&second, found));
    EXPECT_EQ(found.Get(), &first);
}

TEST_F(RegistrationTest, ForceReplacesTheRegisteredObjectInItsSlotAndReleasesTheOldOne) {
    // Spawner takes slot 0 so that LevelHub sits in slot 1. A replacement that returns 1 has then
    // reused its own slot, where an appended entry would have returned 2.
    ASSERT_EQ(Registry().Add(std::make_shared<Spawner>(), SetMode::Force), 0);
    auto level1 = std::make_shared<LevelHub>(1);
    std::weak_ptr<LevelHub> level1Alive = level1;
    // Moving the pointer leaves the registry as the only owner; a copy kept here would hold the
    // old hub alive and the expiry check below would fail.
    ASSERT_EQ(Registry().Add(std::move(level1), SetMode::Force), 1);

    EXPECT_EQ(Registry().Add(std::make_shared<LevelHub>(2), SetMode::Force), 1);

    std::shared_ptr<LevelHub> found;
    ASSERT_TRUE(Registry().GetSingleComponent(this, found));
    EXPECT_EQ(found->level, 2);
    EXPECT_TRUE(level1Alive.expired());
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);
}

TEST_F(RegistrationTest, TheRegistryKeepsAPlainServiceAliveAfterItsCreatorLetsGo) {
    std::weak_ptr<LevelHub> alive;
    {
        // The inner block ends the creator's ownership, so from its closing brace on the registry
        // holds the only strong reference.
        auto hub = std::make_shared<LevelHub>(7);
        alive = hub;
        Registry().Add(hub, SetMode::Force);
    }
    std::shared_ptr<LevelHub> found;
    ASSERT_TRUE(Registry().GetSingleComponent(this, found));
    EXPECT_EQ(found->level, 7);
    // The lookup handed out a second strong reference. It has to go before the reset, or the hub
    // would outlive the registry and the weak pointer would not expire.
    found.reset();
    General::MC::ResetInstance();
    EXPECT_TRUE(alive.expired());
}

// The mode used for the second registration. A dead entry must give way under None just as under
// Force.
struct DeadEntryCase {
    const char* name;
    SetMode secondMode;
};

class DestroyedServiceTest : public RegistryFixture, public ::testing::WithParamInterface<DeadEntryCase> {};

TEST_P(DestroyedServiceTest, ADestroyedComponentReadsAbsentAndItsTypeReusesTheSlotInEitherMode) {
    // Fills slot 0, so the replacement's index of 1 below shows that the dead entry's slot was
    // reused.
    ASSERT_EQ(Registry().Add(std::make_shared<LevelHub>(), SetMode::Force), 0);
    auto& old = CreateComponent<SequencingService>("Old");
    ASSERT_EQ(Registry().Add(&old, SetMode::None), 1);
    Norix::Ref<SequencingService> handedOut;
    ASSERT_TRUE(Registry().GetSingleComponent(this, handedOut));

    Norix::Destroy(&old.GetSceneObject());
    // Handles already given out go false as soon as the object is destroyed, before any frame has
    // run.
    EXPECT_FALSE(handedOut);
    Norix::Ref<SequencingService> found;
    EXPECT_FALSE(Registry().GetSingleComponent(this, found));
    EXPECT_FALSE(found);

    StepFrames(1);  // the old component's memory is released
    auto& replacement = CreateComponent<SequencingService>("Replacement");
    // The earlier failed lookup does not free the index for other types: this type comes back to
    // slot 1 in both modes, and no warning is logged.
    EXPECT_EQ(Registry().Add(&replacement, GetParam().secondMode), 1);
    ASSERT_TRUE(Registry().GetSingleComponent(this, found));
    EXPECT_EQ(found.Get(), &replacement);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, DestroyedServiceTest,
                         ::testing::Values(DeadEntryCase{"None", SetMode::None},
                                           DeadEntryCase{"Force", SetMode::Force}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistrationTest, AComponentDestroyedWithoutALookupInBetweenIsReplacedEvenWithNone) {
    auto& old = CreateComponent<SequencingService>("Old");
    ASSERT_EQ(Registry().Add(&old, SetMode::None), 0);
    // Neither a lookup nor a frame follows the destroy, so Add itself has to notice that the
    // registered component is dead and must not refuse the new one.
    Norix::Destroy(&old.GetSceneObject());
    auto& replacement = CreateComponent<SequencingService>("Replacement");
    EXPECT_EQ(Registry().Add(&replacement, SetMode::None), 0);
    Norix::Ref<SequencingService> found;
    ASSERT_TRUE(Registry().GetSingleComponent(this, found));
    EXPECT_EQ(found.Get(), &replacement);
}

TEST_F(RegistrationTest, RegistrationsOfSurvivingObjectsOutliveALevelSceneWhileTheScenesOwnDie) {
    Norix::Scene& level = GetEngine().CreateScene("Level1", 1);
    GetEngine().SetActiveScene(level);
    auto& persistent = CreateComponent<SequencingService>("Sequencer");
    // Must come before the unload: it takes the object out of the level's fate, while the screens
    // object created below stays with the level.
    GetEngine().DontDestroyOnLoad(persistent.GetSceneObject());
    ASSERT_EQ(Registry().Add(&persistent, SetMode::None), 0);
    auto& screens = CreateComponent<ScreensService>("Screens");
    ASSERT_EQ(Registry().Add(&screens, SetMode::None), 1);

    GetEngine().UnloadScene(level);
    StepFrames(1);

    Norix::Ref<SequencingService> found;
    ASSERT_TRUE(Registry().GetSingleComponent(this, found));
    EXPECT_EQ(found.Get(), &persistent);
    Norix::Ref<ScreensService> gone;
    // The registry itself was not reset; only this entry reads as absent, because its component
    // went with the scene.
    EXPECT_FALSE(Registry().GetSingleComponent(this, gone));
}

struct NullValueCase {
    const char* name;
    // A function rather than a value, because each case calls Add with a different static type.
    std::function<int(General::IMediator&)> add;
};

class NullValueTest : public RegistryFixture, public ::testing::WithParamInterface<NullValueCase> {};

TEST_P(NullValueTest, ANullValueIsRefusedWithAnInfoLine) {
    EXPECT_EQ(GetParam().add(Registry()), -1);
    // The complete list of info lines is compared, so a refusal logs this line once and nothing
    // else at that level.
    EXPECT_THAT(Logs().Messages(LogLevel::Log), ::testing::ElementsAre("Value is null."));
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NullValueTest,
    ::testing::Values(NullValueCase{"NullPlainObject",
                                    [](General::IMediator& registry) {
                                        return registry.Add(std::shared_ptr<LevelHub>(), SetMode::Force);
                                    }},
                      NullValueCase{"NullComponent",
                                    [](General::IMediator& registry) {
                                        return registry.Add(static_cast<SequencingService*>(nullptr),
                                                            SetMode::None);
                                    }},
                      NullValueCase{"DestroyedComponent",
                                    [](General::IMediator& registry) {
                                        // The lambda captures nothing and so cannot use the
                                        // fixture's helpers; it reaches the engine through
                                        // Current().
                                        auto& object = Norix::Engine::Current().CreateObject("Gone");
                                        auto* service = object.AddComponent<SequencingService>();
                                        Norix::Destroy(&object);
                                        // The pointer is not null, yet a destroyed component
                                        // counts as null. No frame may run in between, since the
                                        // component's memory is released at the next step.
                                        return registry.Add(service, SetMode::None);
                                    }},
                      NullValueCase{"NullTypeWithoutInterface",
                                    [](General::IMediator& registry) {
                                        // The null check comes before the marker check: this type
                                        // would otherwise bring the missing-interface warning, and
                                        // the test expects no warnings.
                                        return registry.Add(std::shared_ptr<Unmarked>(), SetMode::None);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistrationTest, ATypeWithoutAMarkerInterfaceIsRefusedWithAWarningEveryTime) {
    EXPECT_EQ(Registry().Add(std::make_shared<Unmarked>(), SetMode::None), -1);
    EXPECT_EQ(Registry().Add(std::make_shared<Unmarked>(), SetMode::Force), -1);
    EXPECT_EQ(
        Logs().Count(LogLevel::Warning, "Not implemented interface for the mediator. RegistryTest.Unmarked"),
        2u);
    // Two refusals used up no slot, so the first accepted service still gets 0.
    EXPECT_EQ(Registry().Add(std::make_shared<LevelHub>(), SetMode::None), 0);
}

TEST_F(RegistrationTest, MultiComponentsOfOneTypeShareOneSlotAndAreNeverRefused) {
    auto& first = CreateComponent<Marker>("A");
    auto& second = CreateComponent<Marker>("B");
    // A single service takes index 0 first. The markers below also get 0, so their index does not
    // continue the count of single services.
    ASSERT_EQ(Registry().Add(std::make_shared<LevelHub>(), SetMode::None), 0);

    EXPECT_EQ(Registry().Add(&first, SetMode::None), 0);
    EXPECT_EQ(Registry().Add(&second, SetMode::None), 0);
    Norix::Destroy(&first.GetSceneObject());
    // The destroyed marker is refused as null, not as a duplicate. Its memory is still there
    // because no frame has run since the destroy.
    EXPECT_EQ(Registry().Add(&first, SetMode::None), -1);
    EXPECT_THAT(Logs().Messages(LogLevel::Log), ::testing::ElementsAre("Value is null."));
    // Registering the same live component again is accepted too; the uniqueness rule of single
    // services does not apply to lists.
    EXPECT_EQ(Registry().Add(&second, SetMode::None), 0);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);
}

TEST_F(RegistrationTest, ATypeWithBothMarkerInterfacesIsKeptAsAList) {
    EXPECT_EQ(Registry().Add(std::make_shared<DualService>(), SetMode::None), 0);
    // A second object of the type is accepted under None, which a single service would refuse. The
    // single lookup then finds nothing and stays silent.
    EXPECT_EQ(Registry().Add(std::make_shared<DualService>(), SetMode::None), 0);
    std::shared_ptr<DualService> found;
    EXPECT_FALSE(Registry().GetSingleComponent(this, found));
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);
}

TEST_F(RegistrationTest, ARegistrationThroughABaseTypeIsKeyedAndHandedOutByTheConcreteType) {
    class SpecialHub : public LevelHub {
    public:
        SpecialHub() : LevelHub(9) {}
    };
    // The pointer's static type is LevelHub, but the object is a SpecialHub, and the registry
    // files it under the latter.
    std::shared_ptr<LevelHub> asBase = std::make_shared<SpecialHub>();
    ASSERT_EQ(Registry().Add(asBase, SetMode::Force), 0);

    std::shared_ptr<LevelHub> base;
    // Lookup matches the exact type and does not walk up the hierarchy, so asking for the base
    // fails although the registered object is a LevelHub.
    EXPECT_FALSE(Registry().GetSingleComponent(this, base));
    std::shared_ptr<SpecialHub> concrete;
    ASSERT_TRUE(Registry().GetSingleComponent(this, concrete));
    EXPECT_EQ(concrete.get(), asBase.get());
    EXPECT_EQ(concrete->level, 9);
}

}  // namespace
