// The body: the slot grid, the size of the signalling box, taking trunks in up to the capacity, the hop into
// the slot and the ride on it, the full signal, stations told on entry and exit, and the saved trunks.
#include <string>

#include "game/state/InteractableWithBodyBuilding.h"
#include "game/tractor/Body.h"
#include "game/tractor/SignallingBox.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/tractor/TractorStateMachine.h"
#include "tests/game/tractor/TractorFixture.h"

namespace TractorTest {
namespace {

using Norix::Vec3;

// A station that records what the body tells it.
class RecordingStation final : public Norix::Component, public Tractor::InteractableWithBodyBuilding {
public:
    // Keeps the order of calls and the tractor that came. EndInteraction leaves visitor as it is,
    // so a test can still read it after the tractor has gone.
    void Interact(Tractor::Tractor& source) override {
        calls.push_back("Interact");
        visitor = &source;
    }
    void EndInteraction() override { calls.push_back("EndInteraction"); }

    std::vector<std::string> calls;
    Tractor::Tractor* visitor = nullptr;
};

// Sets the counts alone and keeps the default pitches, which the expected positions below show to
// be 1 on each axis.
Tractor::BodyPreferences TwoByThree() {
    Tractor::BodyPreferences prefs;
    prefs.elementsByWidthNumber = 2;
    prefs.elementsByLengthNumber = 3;
    return prefs;
}

TEST(BodyGridTest, SlotsFillAlongTheLengthThenAcrossThenUpwards) {
    const Tractor::BodyPreferences prefs = TwoByThree();
    // Index 17 on this grid of 6 slots a layer: 17 / 6 gives layer 2 with 5 left over, 5 / 3 gives
    // column 1, and the remainder 2 is the row. Centring the grid on the origin takes 0.5 off x
    // and 1 off z, which gives (0.5, 2, 1).
    const Vec3 expected[] = {{-0.5f, 0, -1}, {-0.5f, 0, 0}, {-0.5f, 0, 1},  {0.5f, 0, -1},
                             {0.5f, 0, 0},   {0.5f, 0, 1},  {-0.5f, 1, -1}, {0.5f, 2, 1}};
    const int indices[] = {0, 1, 2, 3, 4, 5, 6, 17};
    for (std::size_t i = 0; i < std::size(indices); ++i)
        EXPECT_EQ(Tractor::Body::GetPosition(indices[i], prefs), expected[i]) << "index " << indices[i];

    Tractor::BodyPreferences pitched = prefs;
    pitched.elementWidth = 0.5f;
    pitched.elementLength = 1.2f;
    pitched.elementHeight = 0.4f;
    // Index 10 is layer 1, column 1, row 1. Each axis scales by its own pitch: x is 0.5 * 0.5, y
    // is 1 * 0.4, and the middle row lands on z = 0.
    EXPECT_EQ(Tractor::Body::GetPosition(10, pitched), Vec3(0.25f, 0.4f, 1.2f * 1.0f - 1.2f));
}

// The result is number / group while number lies in 0 to length - 1, and -1 otherwise. So 5 of 6
// in groups of 3 is group 1, while 6 is already past the end.
TEST(BodyGridTest, GroupIndexInASequence) {
    const struct {
        int number, length, group, expected;
    } cases[] = {
        {-1, 6, 3, -1}, {0, 6, 3, 0},  {2, 6, 3, 0}, {3, 6, 3, 1},
        {5, 6, 3, 1},   {6, 6, 3, -1}, {8, 9, 3, 2}, {1, 6, 0, -1},  // no group size: outside every group
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tractor::Body::CalculateGroupIndexInNumbersSequence(c.number, c.length, c.group),
                  c.expected)
            << c.number << "," << c.length << "," << c.group;
    }
}

// Supplies a tractor with a known small grid, a way to feed it one trunk at a time, and a record
// of the counts it reports. Most tests fill the body through DropInBody and then look at the
// signalling box, the trunk or the counts.
class BodyStorageTest : public TractorFixture {
protected:
    // A tractor whose body holds `capacity` trunks on a W = 2, L = 3 grid of unit pitches.
    Tractor::Tractor& MakeStoringTractor(int capacity,
                                         const std::vector<Tractor::Resource*>* saved = nullptr) {
        MakeLevelWorld();
        // The capacity goes into the config before the tractor is made, and the grid is set before
        // Init, because Init already places the saved trunks in their slots.
        Config().baseBodyCapacity = capacity;
        Tractor::Tractor& tractor = MakeTractor();
        tractor.bodyPreferences.elementsByWidthNumber = 2;
        tractor.bodyPreferences.elementsByLengthNumber = 3;
        tractor.bodyPreferences.elementWidth = 1.0f;
        tractor.bodyPreferences.elementLength = 1.0f;
        tractor.bodyPreferences.elementHeight = 0.5f;
        tractor.Init(saved);
        // The listener comes after Init, so counts leaves out the saved trunks and starts with the
        // first change a test causes.
        tractor.stateMachine->BodyContainedResourceNumberChangedCallback.Add(
            [this](int n) { counts.push_back(n); });
        return tractor;
    }

    // A trunk put down inside the body's trigger volume; the volume meets it on the next physics step.
    Tractor::Resource& DropInBody(Tractor::Tractor& tractor) {
        // The frame stepped here is enough for the body to take the trunk or refuse it, so the
        // caller sees the outcome at once. A listener added to the returned trunk is too late to
        // hear its acceptance.
        Tractor::Resource& trunk =
            SpawnTrunk(tractor.bodyTriggerListener->GetTransform().Position() - Vec3(0, 0.8f, 0));
        StepFrames(1);
        return trunk;
    }

    static Tractor::SignallingBox& Box(Tractor::Tractor& tractor) {
        return *tractor.GetBody()->GetSignallingBox();
    }

    // Goes through the centre's present transform, so it must be called again after the tractor
    // has moved or turned.
    static Vec3 SlotInWorld(Tractor::Tractor& tractor, int index) {
        return tractor.bodyPreferences.center->TransformPoint(
            Tractor::Body::GetPosition(index, tractor.bodyPreferences));
    }

    std::vector<int> counts;
};

TEST_F(BodyStorageTest, TheSignallingBoxCoversTheLayersTheCapacityNeedsStandingOnTheGrid) {
    Tractor::Tractor& tractor = MakeStoringTractor(9);
    Norix::Transform& box = Box(tractor).CacheTransform();
    EXPECT_EQ(box.Parent(), tractor.bodyPreferences.center.Get());
    // Nine trunks on six slots a layer need 1.5 layers, and the fraction is kept rather than
    // rounded up. The height is (0.001 + 1.5) * 0.5 = 0.7505, with the 0.001 added before the
    // pitch is applied.
    const Vec3 size(0.001f + 2.0f, (0.001f + 1.5f) * 0.5f, 0.001f + 3.0f);
    EXPECT_EQ(box.LocalScale(), size);
    // Lifting the box by half its height puts its underside level with the grid's origin.
    EXPECT_NEAR(glm::length(box.LocalPosition() - Vec3(0.0f, size.y * 0.5f, 0.0f)), 0.0f, 1e-6f);

    tractor.configurator->SetBodyCapacity(12);  // rebuilt on every tuning change
    EXPECT_FLOAT_EQ(box.LocalScale().y, (0.001f + 2.0f) * 0.5f);
}

TEST_F(BodyStorageTest, TakesTrunksUpToTheCapacityAndRefusesTheNextLeavingItsColliderOn) {
    Tractor::Tractor& tractor = MakeStoringTractor(6);
    std::vector<Tractor::Resource*> accepted;
    for (int i = 0; i < 6; ++i) {
        Tractor::Resource& trunk = DropInBody(tractor);
        trunk.AcceptingCallback.Add([&](Tractor::Resource& r) { accepted.push_back(&r); });
        EXPECT_FALSE(trunk.mainCollider->Enabled()) << "trunk " << i;
        // The signal must start with the sixth trunk, the one that fills the body, and not before.
        EXPECT_EQ(Box(tractor).IsSignalling(), i == 5) << "trunk " << i;
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(accepted.empty());  // raised while taken in, before this test listened

    Tractor::Resource& seventh = DropInBody(tractor);
    // The extra frames show that the refusal holds while time goes on, not just in the step in
    // which the trunk arrived.
    StepFrames(5);
    EXPECT_TRUE(seventh.mainCollider->Enabled());
    EXPECT_EQ(tractor.ContainedResourcesNumber(), 6);
    EXPECT_EQ(counts.size(), 6u);
    EXPECT_FALSE(seventh.hasMovementSequence);
}

TEST_F(BodyStorageTest, ATrunkTakenInRaisesItsAcceptanceBeforeItHops) {
    Tractor::Tractor& tractor = MakeStoringTractor(6);
    // Spawned by hand instead of through DropInBody, since the listener has to be in place before
    // the physics step that takes the trunk in.
    Tractor::Resource& trunk =
        SpawnTrunk(tractor.bodyTriggerListener->GetTransform().Position() - Vec3(0, 0.8f, 0));
    // Starts as true so that the test also fails if the callback is never raised.
    bool hoppingWhenAccepted = true;
    trunk.AcceptingCallback.Add([&](Tractor::Resource& r) { hoppingWhenAccepted = r.hasMovementSequence; });
    StepFrames(1);
    EXPECT_EQ(tractor.ContainedResourcesNumber(), 1);
    EXPECT_FALSE(hoppingWhenAccepted);
    EXPECT_TRUE(trunk.hasMovementSequence);
}

TEST_F(BodyStorageTest, ATrunkHopsToOneUnitAheadOfItsSlotThenRidesOnIt) {
    Tractor::Tractor& tractor = MakeStoringTractor(6);
    // This first trunk fills index 0, so the one under test gets index 1, whose place on the grid
    // is (-0.5, 0, 0).
    DropInBody(tractor);
    Tractor::Resource& trunk = DropInBody(tractor);  // index 1
    const Vec3 slot = SlotInWorld(tractor, 1);
    EXPECT_TRUE(trunk.hasMovementSequence);

    StepFrames(15);  // the 0.3 s hop ends in the 15th frame after the one it began in
    EXPECT_FALSE(trunk.hasMovementSequence);
    const Vec3 landed = trunk.CacheTransform().Position();
    // The hop aims one unit along the centre's forward axis from the slot. The next frame puts the
    // trunk on the slot itself, which is why the two positions are checked a frame apart.
    const Vec3 ahead = slot + tractor.bodyPreferences.center->Forward();
    EXPECT_NEAR(glm::length(landed - ahead), 0.0f, 1e-4f);

    StepFrames(1);
    EXPECT_NEAR(glm::length(trunk.CacheTransform().Position() - slot), 0.0f, 1e-5f);

    Drive({1.0f, 0.0f});
    StepFrames(20);
    // The slot is worked out afresh because the tractor has turned and moved; comparing with the
    // old slot would miss whether the trunk rides along.
    EXPECT_NEAR(glm::length(trunk.CacheTransform().Position() - SlotInWorld(tractor, 1)), 0.0f, 1e-4f);
    EXPECT_LT(Norix::Angle(trunk.CacheTransform().Rotation(), tractor.bodyPreferences.center->Rotation()),
              1e-2f);
    EXPECT_GT(tractor.CacheTransform().Position().x, 0.5f);
}

TEST_F(BodyStorageTest, APopStopsTheSignalAndTheNextFillingPushStartsItAgain) {
    Tractor::Tractor& tractor = MakeStoringTractor(6);
    // Read before the first trunk goes in, while the box is not signalling, so it can serve as the
    // colour to return to.
    const Norix::Color rest = Box(tractor).material->GetColor();
    std::vector<Tractor::Resource*> stored;
    for (int i = 0; i < 6; ++i)
        stored.push_back(&DropInBody(tractor));
    ASSERT_TRUE(Box(tractor).IsSignalling());

    Tractor::Resource* top = nullptr;
    ASSERT_TRUE(tractor.TryExtractResource(top));
    // The body gives back the trunk stored last, so the pop takes it from six to five and ends the
    // full state.
    EXPECT_EQ(top, stored.back());
    EXPECT_FALSE(Box(tractor).IsSignalling());
    EXPECT_EQ(Box(tractor).material->GetColor(), rest);
    EXPECT_EQ(counts.back(), 5);

    DropInBody(tractor);
    EXPECT_TRUE(Box(tractor).IsSignalling());
    EXPECT_EQ(counts.back(), 6);
}

TEST_F(BodyStorageTest, TheSignalBlinksTheFrameBetweenItsShadesOfTheFlashColourWhileTheBodyIsFull) {
    Tractor::Tractor& tractor = MakeStoringTractor(1);
    Tractor::SignallingBox& box = Box(tractor);
    const Norix::Color rest = box.material->GetColor();
    DropInBody(tractor);
    ASSERT_TRUE(box.IsSignalling());
    // The extremes start crossed over, so the first sample already replaces them. At 0.02 s a
    // frame the loop covers 2 s, and the tolerance of 0.02 allows for the share being sampled once
    // a frame and not exactly at its turning points.
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        StepFrames(1);
        const float share = box.SignalShare();
        lowest = std::min(lowest, share);
        highest = std::max(highest, share);
        // Ties the colour to the share in every frame: a share of 0 would give the resting colour
        // and 1 the full flash colour.
        EXPECT_EQ(box.material->GetColor(), Norix::Lerp(rest, box.flashColor, share)) << "frame " << frame;
    }
    EXPECT_NEAR(lowest, box.minOpacity, 0.02f);
    EXPECT_NEAR(highest, box.maxOpacity, 0.02f);
    box.StartSignal();  // a second start changes nothing
    EXPECT_TRUE(box.IsSignalling());
}

TEST_F(BodyStorageTest, ATractorGoneMidSignalLeavesTheSharedFrameMaterialAtRest) {
    Tractor::Tractor& tractor = MakeStoringTractor(1);
    // Holds its own reference to the material, because the box it is read from goes away with the
    // tractor.
    const Norix::Ref<Norix::Material> material = Box(tractor).material;
    const Norix::Color rest = material->GetColor();
    DropInBody(tractor);
    StepFrames(5);
    // Makes sure the blink has really changed the colour by now; otherwise the last check would
    // pass without anything having been restored.
    ASSERT_NE(material->GetColor(), rest);

    Norix::Destroy(&tractor.GetSceneObject());
    StepFrames(1);

    ASSERT_TRUE(material) << "the material is an asset that outlives the level";
    EXPECT_EQ(material->GetColor(), rest);
}

TEST_F(BodyStorageTest, ATuningChangeWhileFullStopsTheSignalUntilTheNextFillingPush) {
    Tractor::Tractor& tractor = MakeStoringTractor(2);
    DropInBody(tractor);
    DropInBody(tractor);
    ASSERT_TRUE(Box(tractor).IsSignalling());
    // Speed has nothing to do with capacity, yet the change still stops the signal. The body stays
    // full and silent, because the signal starts on the push that fills it and not on the state of
    // being full.
    tractor.configurator->MultiplySpeed(2.0f);
    EXPECT_FALSE(Box(tractor).IsSignalling());
    StepFrames(10);
    EXPECT_FALSE(Box(tractor).IsSignalling());

    Tractor::Resource* top = nullptr;
    // Going from two trunks to one and back to two provides that filling push.
    ASSERT_TRUE(tractor.TryExtractResource(top));
    DropInBody(tractor);
    EXPECT_TRUE(Box(tractor).IsSignalling());
}

TEST_F(BodyStorageTest, AStationIsToldWhenTheBodyArrivesAndLeavesAndIsNeverTakenAsATrunk) {
    Tractor::Tractor& tractor = MakeStoringTractor(6);
    Norix::SceneObject& shop = CreateObject("Station");
    // Station and trunk begin far from the body, so moving them later is a true entry into its
    // trigger volume.
    shop.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -30.0f));
    shop.AddComponent<Norix::BoxCollider>()->SetSize(Vec3(2.0f));
    auto* station = shop.AddComponent<RecordingStation>();
    shop.AddComponent<Tractor::Resource>();  // a station that is also a trunk counts as a station only
    Tractor::Resource& trunk = SpawnTrunk(Vec3(0.0f, 0.0f, -30.0f));
    StepFrames(1);

    shop.GetTransform().SetPosition(Vec3(0.0f, 0.5f, -0.4f));
    trunk.CacheTransform().SetPosition(Vec3(0.8f, 0.16f, -0.4f));
    StepFrames(10);
    // One call after ten frames inside shows that the station is told on entry and not once a
    // frame.
    EXPECT_EQ(station->calls, (std::vector<std::string>{"Interact"}));
    EXPECT_EQ(station->visitor, &tractor);
    // Two objects with a Resource came in, but the count is 1: the station's own Resource was
    // passed over.
    EXPECT_EQ(tractor.ContainedResourcesNumber(), 1);
    EXPECT_EQ(tractor.GetContainedResources().front(), &trunk);

    shop.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -30.0f));
    StepFrames(2);
    EXPECT_EQ(station->calls, (std::vector<std::string>{"Interact", "EndInteraction"}));
}

TEST_F(BodyStorageTest, AfterDisableListenCollisionTheBodyCollectsNothingAndTellsNoStation) {
    Tractor::Tractor& tractor = MakeStoringTractor(6);
    // Called before the station and the trunk appear, so neither has been met by the body when
    // listening ends.
    tractor.DisableListenCollision();
    Norix::SceneObject& shop = CreateObject("Station");
    shop.GetTransform().SetPosition(Vec3(0.0f, 0.5f, -0.4f));
    shop.AddComponent<Norix::BoxCollider>();
    auto* station = shop.AddComponent<RecordingStation>();
    Tractor::Resource& trunk = DropInBody(tractor);
    // Taken before the capacity goes from 6 to 30, a change that would make a listening box five
    // layers high instead of one.
    const Vec3 boxScale = Box(tractor).CacheTransform().LocalScale();
    tractor.configurator->SetBodyCapacity(30);
    StepFrames(5);
    EXPECT_TRUE(station->calls.empty());
    EXPECT_TRUE(trunk.mainCollider->Enabled());
    EXPECT_EQ(tractor.ContainedResourcesNumber(), 0);
    EXPECT_EQ(Box(tractor).CacheTransform().LocalScale(), boxScale);  // capacity changes no longer followed

    Drive({0.0f, 1.0f});
    StepFrames(5);
    EXPECT_GT(tractor.CacheTransform().Position().z, 0.0f);  // driving goes on
}

TEST_F(BodyStorageTest, AnEmptyBodyGivesNothingAndStaysUntouched) {
    Tractor::Tractor& tractor = MakeStoringTractor(6);
    // Points at a real trunk, far out of the body's reach, so the test can see the failed
    // extraction reset it to null.
    Tractor::Resource* trunk = &SpawnTrunk(Vec3(40.0f, 0.0f, 0.0f));
    EXPECT_FALSE(tractor.TryExtractResource(trunk));
    EXPECT_EQ(trunk, nullptr);
    EXPECT_TRUE(counts.empty());
    EXPECT_TRUE(tractor.GetContainedResources().empty());
}

TEST_F(BodyStorageTest, EverySavedTrunkGoesBackIntoTheBodyEvenBeyondTheBaseCapacity) {
    MakeLevelWorld();
    std::vector<Tractor::Resource*> saved;
    for (int i = 0; i < 5; ++i) {
        saved.push_back(&SpawnTrunk(Vec3(30.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f)));
        saved.back()->cost = i + 1;
    }
    // The list now reads 1, 2, null, 3, 4, 5 by cost. The stored costs must still run from 1 to 5,
    // so the hole takes up no slot.
    saved.insert(saved.begin() + 2, nullptr);  // a hole in the list is skipped with a warning
    // Five trunks go into a body made for three: the limit applies to trunks picked up, not to
    // those restored by Init.
    Tractor::Tractor& tractor = MakeStoringTractor(3, &saved);

    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Object of type Tractor.Resource is real null."));
    const auto& stored = tractor.GetContainedResources();
    ASSERT_EQ(stored.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stored[static_cast<std::size_t>(i)]->cost, i + 1);
        EXPECT_FALSE(stored[static_cast<std::size_t>(i)]->mainCollider->Enabled());
    }
    // Twenty frames outlast the 15-frame hop and the frame after it that settles a trunk on its
    // slot.
    StepFrames(20);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(glm::length(stored[static_cast<std::size_t>(i)]->CacheTransform().Position() -
                                SlotInWorld(tractor, i)),
                    0.0f, 1e-4f);

    // Full beyond its capacity: nothing more is taken until the capacity grows past the stored count.
    DropInBody(tractor);
    // Five stored against a capacity of 3, so the trunk just dropped is refused.
    EXPECT_EQ(tractor.ContainedResourcesNumber(), 5);
    // A capacity of 6 leaves exactly one place above the five stored.
    tractor.configurator->SetBodyCapacity(6);
    DropInBody(tractor);
    StepFrames(1);
    EXPECT_EQ(tractor.ContainedResourcesNumber(), 6);
}

}  // namespace
}  // namespace TractorTest
