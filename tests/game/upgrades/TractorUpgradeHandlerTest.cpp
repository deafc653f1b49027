// The upgrade handler on the level's tractor: the speed, hit-rate and spin factors (never compounding), the
// body capacity, the vehicle body, the effect after a purchase, a saved record, a missing model and the end
// of the tractor.
#include "engine/particles/ParticleSystem.h"
#include "game/tractor/Body.h"
#include "game/tractor/SignallingBox.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/tractor/TractorStateMachine.h"
#include "game/upgrades/TractorUpgradeHandler.h"
#include "pool/Pool.h"
#include "tests/game/tractor/TractorFixture.h"

namespace UpgradesTest {
namespace {

using Norix::Vec3;
using Tractor::UpgradeModel;

// Follows purchases and saved records from the model through the handler into the tractor's
// tuning, body, vehicle and effects. The order is the same in each test that uses the model:
// register it, make and initialise the tractor, add any listeners that must hear the start, then
// make the handler, which subscribes to the model and applies the starting levels at once. The
// last tests take the tractor or the handler away first, to show that neither leaves a
// subscription behind.
class TractorUpgradeHandlerTest : public TractorTest::TractorFixture {
protected:
    void SetUp() override {
        TractorFixture::SetUp();
        MakeLevelWorld();
        // Known base values, set before any tractor is made, let the tests state results as base
        // times factor.
        Config().baseSpeed = 4.0f;
        Config().baseHitPerSecond = 2.0f;
        Config().baseDiscsRotationSpeed = 1.0f;
        Config().baseBodyCapacity = 4;
    }

    // Left to each test, because one of them needs the mediator without a model. It must run
    // before the handler is made, which is when the model is looked up.
    void RegisterModel() { ASSERT_GE(General::MC::Instance().Add(model, General::SetMode::None), 0); }

    // Saved trunks are handed over through Init, so they are given to the tractor before the
    // handler can raise its capacity.
    Tractor::Tractor& MakeReadyTractor(const std::vector<Tractor::Resource*>* saved = nullptr) {
        Tractor::Tractor& made = MakeTractor();
        made.Init(saved);
        return made;
    }

    // Reads the configurator anew at each call, so a value taken after a purchase is the current
    // one.
    Tractor::TractorConfiguration Tuning(Tractor::Tractor& tractor) { return tractor.configurator->Data(); }

    // Counts the effects lying in the pool; an effect on show is missing from it until it is
    // returned.
    std::size_t WaitingEffects() const {
        return pooler->FindPool(ObjectPool::PolledObjectType::TractorUpgradeEffect)->Objects().size();
    }

    std::shared_ptr<UpgradeModel> model = std::make_shared<UpgradeModel>();
    std::unique_ptr<Tractor::TractorUpgradeHandler> handler;
};

TEST_F(TractorUpgradeHandlerTest, PurchasesSetTheFactorsFromTheirBaseValuesSoTheyNeverCompound) {
    RegisterModel();
    Tractor::Tractor& tractor = MakeReadyTractor();
    // Has to be set before the handler is made and the spin levels are applied, since this
    // multiplier decides the spin factor.
    tractor.crusherData.rotationSpeedMultiplier = 1.5f;
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, hub, spawner);

    // The factor is 2.25, so the speed is 4 * 2.25 = 9.
    model->SetFromUI(UpgradeModel::WheelsSpeed, 2, 1.5f);  // 1.5^1 * 1.5
    EXPECT_FLOAT_EQ(Tuning(tractor).speed, 4.0f * 2.25f);
    model->SetFromUI(UpgradeModel::SawRing, 1, 1.2f);
    EXPECT_FLOAT_EQ(Tuning(tractor).speed, 4.0f * 2.25f);
    EXPECT_FLOAT_EQ(Tuning(tractor).hitsPerSecond, 2.0f * 1.2f);
    // Disk and tooth factors multiply each other on the same base: 2 * 1.2 * 1.5 = 3.6 hits per
    // second.
    model->SetFromUI(UpgradeModel::SawTooth, 1, 1.5f);
    EXPECT_FLOAT_EQ(Tuning(tractor).hitsPerSecond, 2.0f * 1.2f * 1.5f);
    EXPECT_FLOAT_EQ(Tuning(tractor).disksRotationSpeed, 1.0f);  // spin level 0: factor 1

    // Level 2 gives 1.5 * 1.5 = 2.25 on a base of 1; the amount of 1.1 would have given 1.21.
    model->SetFromUI(UpgradeModel::SawSpin, 2, 1.1f);  // the crusher's own multiplier, not the amount
    EXPECT_FLOAT_EQ(Tuning(tractor).disksRotationSpeed, 2.25f);
    // The same purchase again must change nothing. A factor applied to the current value and not
    // to the base would give 2.25 * 2.25 = 5.0625.
    model->SetFromUI(UpgradeModel::SawSpin, 2, 1.1f);
    EXPECT_FLOAT_EQ(Tuning(tractor).disksRotationSpeed, 2.25f);
    EXPECT_FLOAT_EQ(Tuning(tractor).speed, 4.0f * 2.25f);
    EXPECT_EQ(Tuning(tractor).bodyCapacity, 4);  // the capacity level never changed
}

TEST_F(TractorUpgradeHandlerTest, TheCapacityLevelSetsTheCapacityAndTellsTheLevelsHub) {
    RegisterModel();
    Tractor::Tractor& tractor = MakeReadyTractor();
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, hub, spawner);
    std::vector<int> announced;
    hub->BodyCapacityChangedCallback.Add([&](int capacity) { announced.push_back(capacity); });

    model->SetFromUI(UpgradeModel::WheelsSpeed, 1, 1.2f);
    EXPECT_TRUE(announced.empty());
    // For this upgrade the amount is the new capacity itself and not a factor, so the result is 20
    // and not 4 * 20.
    model->SetFromUI(UpgradeModel::BodyCapacity, 1, 20.0f);
    EXPECT_EQ(Tuning(tractor).bodyCapacity, 20);
    EXPECT_EQ(announced, std::vector<int>{20});
    // The signalling box grows with the capacity: for 20 its height is about 3.334 elements.
    EXPECT_FLOAT_EQ(tractor.GetBody()->GetSignallingBox()->CacheTransform().LocalScale().y,
                    (0.001f + 20.0f / 6.0f) * tractor.bodyPreferences.elementHeight);
    // A purchase of another kind leaves the capacity level alone, so the hub hears nothing more.
    model->SetFromUI(UpgradeModel::SawRing, 1, 1.2f);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(TractorUpgradeHandlerTest, AnyPurchaseRefreshesTheFullBody) {
    RegisterModel();
    // With room for a single trunk, the one spawned below is enough to fill the body and start the
    // signal.
    Config().baseBodyCapacity = 1;
    Tractor::Tractor& tractor = MakeReadyTractor();
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, hub, spawner);
    SpawnTrunk(tractor.bodyTriggerListener->GetTransform().Position() - Vec3(0, 0.8f, 0));
    StepFrames(1);
    ASSERT_TRUE(tractor.GetBody()->GetSignallingBox()->IsSignalling());
    // A tooth purchase adds no room, so the signal can only have stopped because the purchase
    // refreshed the body.
    model->SetFromUI(UpgradeModel::SawTooth, 1, 1.1f);
    EXPECT_FALSE(tractor.GetBody()->GetSignallingBox()->IsSignalling());
}

TEST_F(TractorUpgradeHandlerTest, TheVehicleLevelChoosesTheBodyClampedToTheBodiesThereAre) {
    RegisterModel();
    Tractor::Tractor& tractor = MakeReadyTractor();
    std::vector<Tractor::VehicleType> told;
    // Added before the handler is made, because the handler already reports the vehicle of level 0
    // while it is being made.
    tractor.stateMachine->VehicleUpgradedCallback.Add(
        [&](Tractor::VehicleType type) { told.push_back(type); });
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, hub, spawner);
    Tractor::VehiclesUpgradeData& vehicles = tractor.vehiclesUpgradeData;
    Norix::SceneObject& wheels = vehicles.vehiclesDataList[0].renderer->GetSceneObject();
    Norix::SceneObject& track = vehicles.vehiclesDataList[1].renderer->GetSceneObject();
    EXPECT_EQ(told, std::vector<Tractor::VehicleType>{Tractor::VehicleType::Wheels});  // level 0 at start
    EXPECT_TRUE(wheels.ActiveSelf());
    EXPECT_FALSE(track.ActiveSelf());

    // Level 1 chooses the second body, and level 5 is past the end of the list and ends on that
    // same body.
    for (std::uint32_t level : {1u, 5u}) {
        model->SetFromUI(UpgradeModel::WheelsSpeed, level, 1.2f);
        EXPECT_FALSE(wheels.ActiveSelf()) << level;
        EXPECT_TRUE(track.ActiveSelf()) << level;
        EXPECT_EQ(vehicles.activeRenderer, vehicles.vehiclesDataList[1].renderer);
        // Each body brings its own height above the ground, so changing it also moves the tractor.
        EXPECT_FLOAT_EQ(tractor.CacheTransform().Position().y, vehicles.vehiclesDataList[1].sizeCoefficient);
        EXPECT_EQ(told.back(), Tractor::VehicleType::Track);
    }
    // One report at the start and one for each purchase, the second included although the body
    // stayed the same.
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(tractor.animator->GetBool("TrackNow"), true);
}

TEST_F(TractorUpgradeHandlerTest, APurchaseShowsThePooledEffectAtTheTractorForItsDuration) {
    RegisterModel();
    Tractor::Tractor& tractor = MakeReadyTractor();
    tractor.CacheTransform().SetPosition(Vec3(5.0f, 0.0f, 7.0f));
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, hub, spawner);
    // Counted after the handler is made, so that only the purchase below can change the number.
    const std::size_t waiting = WaitingEffects();
    EXPECT_EQ(GetEngine().FindComponents<Norix::ParticleSystem>().size(), 0u);

    model->SetFromUI(UpgradeModel::SawRing, 1, 1.2f);
    ASSERT_EQ(WaitingEffects(), waiting - 1);
    const auto shown = GetEngine().FindComponents<Norix::ParticleSystem>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetTransform().Position(), Vec3(5.0f, 0.0f, 7.0f));
    const float duration = shown[0]->main.duration;
    // The effect is looked at 0.1 seconds before its duration ends and 0.1 seconds after it, which
    // pins its return to the pool to that duration.
    StepSeconds(duration - 0.1f);
    EXPECT_EQ(WaitingEffects(), waiting - 1);
    StepSeconds(0.2f);
    EXPECT_EQ(WaitingEffects(), waiting);
}

TEST_F(TractorUpgradeHandlerTest, ASavedRecordIsLoadedIntoTheModelAndApplied) {
    RegisterModel();
    Tractor::Tractor& tractor = MakeReadyTractor();
    Tractor::GameUpgradesModel saved = UpgradeModel().GetForGame();
    // The levels are passed by position, so their order matters; the first is the disk level,
    // checked as 2 below.
    saved.levels = Tractor::UpgradesLevelData(2, 1, 1, 0, 1, 0);
    saved.amounts.bodyCapacityAmount = 9.0f;
    saved.bodyCapacity = 9;
    saved.speedMultiplier = 1.5f;
    saved.totalHitsMultiplier = 2.0f;
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, saved, hub, spawner);

    EXPECT_EQ(model->GetUpgradeLevelByKey(UpgradeModel::SawRing), 2);
    EXPECT_EQ(model->GetUpgradeLevelByKey(UpgradeModel::BodyCapacity), 1);
    // One default disk and two from the saved level.
    EXPECT_EQ(tractor.crusherData.main.disksContainer->DisksCount(), 3);
    EXPECT_EQ(Tuning(tractor).bodyCapacity, 9);
    // The base values are multiplied by the record's factors: 4 * 1.5 = 6 here, and 2 * 2 = 4 hits
    // per second below.
    EXPECT_FLOAT_EQ(Tuning(tractor).speed, 6.0f);  // the record's own factors
    EXPECT_FLOAT_EQ(Tuning(tractor).hitsPerSecond, 4.0f);
    const Tractor::UpgradesLevelData applied = handler->GetLevelsData();
    EXPECT_EQ(applied.crusherDisksNumberLevel, 2u);
    EXPECT_EQ(applied.vehiclesLevel, 1u);
    EXPECT_EQ(applied.bodyCapacityLevel, 1u);
    EXPECT_EQ(handler->GetGameUpgradesModel().levels.toothNumberLevel, 1u);
}

TEST_F(TractorUpgradeHandlerTest, SavedTrunksBeyondTheBaseCapacityAllReturnWithTheSavedCapacity) {
    RegisterModel();
    std::vector<Tractor::Resource*> saved;
    for (int i = 0; i < 7; ++i)
        saved.push_back(&SpawnTrunk(Vec3(30.0f + 2.0f * static_cast<float>(i), 0, 0)));
    // Seven trunks go into Init while the capacity is still 4, so they cannot all count as loaded
    // by the base capacity alone.
    Tractor::Tractor& tractor = MakeReadyTractor(&saved);  // base capacity 4
    Tractor::GameUpgradesModel record = UpgradeModel().GetForGame();
    record.levels.bodyCapacityLevel = 2;
    record.amounts.bodyCapacityAmount = 10.0f;
    record.bodyCapacity = 10;
    // Making the handler raises the capacity to 10, and from then on all seven saved trunks must
    // be in the body.
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, record, hub, spawner);

    ASSERT_EQ(tractor.ContainedResourcesNumber(), 7);
    // The same objects must return in their saved order, not just the same number of them.
    for (std::size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(tractor.GetContainedResources()[i], saved[i]);
    // The trunks come one per frame at the trigger, and 7 + 3 reaches the capacity of 10.
    for (int i = 0; i < 4; ++i) {
        SpawnTrunk(tractor.bodyTriggerListener->GetTransform().Position() - Vec3(0, 0.8f, 0));
        StepFrames(1);
    }
    EXPECT_EQ(tractor.ContainedResourcesNumber(), 10);  // three more fit, the fourth is refused
}

TEST_F(TractorUpgradeHandlerTest, WithoutAModelTheHandlerWarnsAppliesLevelZeroAndKeepsTheSavedRecord) {
    // The model is deliberately not registered here, so the handler has only the saved record to
    // work from.
    Tractor::Tractor& tractor = MakeReadyTractor();
    Tractor::GameUpgradesModel saved = UpgradeModel().GetForGame();
    saved.levels.crusherDisksNumberLevel = 1;
    saved.levels.bodyCapacityLevel = 3;
    saved.bodyCapacity = 30;
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, saved, hub, spawner);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning,
                                "Object of type Tractor.UpgradeModel was not found in the Mediator."));
    // The saved disk level still takes effect without a model: one default disk and one more.
    EXPECT_EQ(tractor.crusherData.main.disksContainer->DisksCount(), 2);
    EXPECT_EQ(Tuning(tractor).bodyCapacity, 30);
    // What the level saves keeps the player's upgrades although no model holds them.
    const Tractor::GameUpgradesModel kept = handler->GetGameUpgradesModel();
    // The record handed back must equal the one given, or the next save would lose the player's
    // upgrades.
    EXPECT_EQ(kept.levels.crusherDisksNumberLevel, 1u);
    EXPECT_EQ(kept.levels.bodyCapacityLevel, 3u);
    EXPECT_EQ(kept.bodyCapacity, 30);
}

TEST_F(TractorUpgradeHandlerTest, WhenTheTractorGoesTheModelForgetsTheHandler) {
    RegisterModel();
    Tractor::Tractor& tractor = MakeReadyTractor();
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, hub, spawner);
    ASSERT_EQ(model->UpgradedCallback.Count(), 1u);
    // The subscription must be gone at once, before any frame passes, since a purchase in the same
    // frame would otherwise reach a handler whose tractor is gone.
    Norix::Destroy(&tractor.GetSceneObject());
    EXPECT_EQ(model->UpgradedCallback.Count(), 0u);
    model->SetFromUI(UpgradeModel::SawRing, 1, 1.2f);  // reaches nobody

    // The handler may outlive its tractor: a direct call then warns and returns without touching
    // the vehicle, and the stored level stays 0.
    handler->UpgradeVehicles(1);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning,
                                "Object of type Tractor.Tractor has been destroyed. Here is null."));
    EXPECT_EQ(handler->GetLevelsData().vehiclesLevel, 0u);
    StepFrames(1);
}

TEST_F(TractorUpgradeHandlerTest, AHandlerThatGoesFirstLeavesNothingBehind) {
    RegisterModel();
    Tractor::Tractor& tractor = MakeReadyTractor();
    handler = std::make_unique<Tractor::TractorUpgradeHandler>(tractor, hub, spawner);
    // The handler's end must remove both subscriptions, the one on the model and the one on the
    // tractor's destruction.
    handler.reset();
    EXPECT_EQ(model->UpgradedCallback.Count(), 0u);
    EXPECT_EQ(tractor.DestroyedCallback.Count(), 0u);
    // The tractor goes after the handler, so a callback left behind would now call into a
    // destroyed object.
    Norix::Destroy(&tractor.GetSceneObject());
    StepFrames(1);
}

}  // namespace
}  // namespace UpgradesTest
