// The collider pass: which colliders it switches, when it runs at all, and its routine's cadence.
#include <gmock/gmock.h>

#include "game/world/CollidersActivityController.h"
#include "tests/game/world/WorldFixture.h"

using Norix::Vec3;

namespace Tractor {
namespace {

// Drives the controller over real trees and reads the result from each tree's main collider. A
// pass first compares the tractor's squared move since the last pass with the refresh offset, and
// then switches each live object by its squared distance to the tractor. Tests either call
// RefreshPass directly or start the routine, which belongs to the level component, and let game
// time run. They place the trees in the list first and build the controller afterwards.
class CollidersActivityControllerTest : public WorldTest::WorldFixture {
protected:
    // The level is a bare component that serves as owner of the routine. The tractor is needed
    // only for its transform.
    void SetUp() override {
        WorldFixture::SetUp();
        level = CreateObject("Level").AddComponent<Norix::Component>();
        tractor = &CreateObject("Tractor").GetTransform();
    }

    // A tree whose main collider starts in the state `colliderOn`.
    DestructedByStepsObject& Tree(const Vec3& position, bool colliderOn = false) {
        auto& tree = MakeTree(position, {{}});
        tree.mainCollider->SetEnabled(colliderOn);
        objects.emplace_back(&tree);
        return tree;
    }

    // The preferences are, in order, the squared distance limit, the squared move that triggers a
    // pass, and the delay between passes in seconds. Both distances are squared, so 350 means a
    // radius of about 18.7 units.
    std::unique_ptr<CollidersActivityController> MakeController(CollidersRefreshPreferences prefs = {}) {
        return std::make_unique<CollidersActivityController>(level, tractor, objects, prefs);
    }

    static bool On(const DestructedByStepsObject& tree) { return tree.mainCollider->Enabled(); }

    Norix::Component* level = nullptr;
    Norix::Transform* tractor = nullptr;
    std::vector<Norix::Ref<DestructedByStepsObject>> objects;
};

// The tractor stands far from the origin because the first pass measures its move from there;
// closer than the offset, no pass would run.
TEST_F(CollidersActivityControllerTest, PassEnablesExactlyTheCollidersStrictlyWithinTheSquaredDistance) {
    tractor->SetPosition(Vec3(100, 0, 100));
    const struct {
        Vec3 offset;
        bool on;
    } table[] = {
        {Vec3(0, 0, 0), true},     // 0
        {Vec3(18, 0, 0), true},    // 324
        {Vec3(7, 5, 14), true},    // 270: height counts too
        {Vec3(5, 0, 18), true},    // 349
        {Vec3(0, 0, -19), false},  // 361
        {Vec3(-19, 0, 0), false},  // 361
        {Vec3(0, 30, 0), false},   // 900
    };
    std::vector<DestructedByStepsObject*> trees;
    // Each collider starts in the opposite of its expected state, so the pass has to switch every
    // one of them and no row can succeed by being left alone.
    for (const auto& row : table)
        trees.push_back(&Tree(tractor->Position() + row.offset, !row.on));
    auto controller = MakeController();

    controller->RefreshPass();

    for (std::size_t i = 0; i < trees.size(); ++i)
        EXPECT_EQ(On(*trees[i]), table[i].on) << "row " << i;
}

TEST_F(CollidersActivityControllerTest, ObjectExactlyAtTheLimitIsSwitchedOff) {
    tractor->SetPosition(Vec3(0, 0, 10));
    // The offset is (6, 8, 0), so the squared distance is 36 + 64 = 100, equal to the limit. The
    // comparison is strict, which puts the object outside.
    auto& atLimit = Tree(Vec3(0, 0, 10) + Vec3(3, 4, 0) * 2.0f, true);  // squared distance 100
    auto controller = MakeController(CollidersRefreshPreferences(100.0f, 5.0f, 1.0f));

    controller->RefreshPass();

    EXPECT_FALSE(On(atLimit));
}

// The tree stays within the distance limit throughout, so its collider shows simply whether a pass
// has run.
TEST_F(CollidersActivityControllerTest, PassRunsOnlyOnceTheTractorHasMovedTheRefreshOffset) {
    // With an offset of 5, squared moves: from the origin 4 (too little), then 5 (exactly enough).
    tractor->SetPosition(Vec3(2, 0, 0));
    auto& tree = Tree(Vec3(2, 0, 0), false);
    auto controller = MakeController();

    controller->RefreshPass();
    EXPECT_FALSE(On(tree)) << "within the offset of the origin: no pass";

    tractor->SetPosition(Vec3(1, 0, 2));
    controller->RefreshPass();
    EXPECT_TRUE(On(tree)) << "moved exactly the offset from the origin";

    // Standing still: later passes end at once and leave colliders as they are.
    tree.mainCollider->SetEnabled(false);
    controller->RefreshPass();
    EXPECT_FALSE(On(tree));

    // The move is 4 + 0.81, just short of 5.
    tractor->SetPosition(Vec3(1, 0, 2) + Vec3(2, 0, 0.9f));
    controller->RefreshPass();
    EXPECT_FALSE(On(tree)) << "squared move 4.81";
    // The distance is still counted from (1, 0, 2), where the last pass ran. If the refused call
    // had updated that position, the move would be only 0.1 units and this pass would be skipped
    // too.
    tractor->SetPosition(Vec3(1, 0, 2) + Vec3(2, 0, 1));
    controller->RefreshPass();
    EXPECT_TRUE(On(tree)) << "squared move 5 from the last pass";
}

// All four objects are near enough to be switched on. The felled one must stay off because it is
// disabled. The destroyed object and the one without a collider leave nothing to check; the pass
// just has to get past them. The live tree comes after the destroyed one in the list, so stopping
// there would fail the test.
TEST_F(CollidersActivityControllerTest, DisabledAndDestroyedObjectsAreLeftAlone) {
    tractor->SetPosition(Vec3(50, 0, 0));
    auto& felled = Tree(Vec3(50, 0, 0), false);
    felled.SetDisabled(true);
    auto& gone = Tree(Vec3(51, 0, 0), false);
    auto& near = Tree(Vec3(52, 0, 0), false);
    auto& noCollider = Tree(Vec3(53, 0, 0), false);
    Norix::Destroy(noCollider.mainCollider.Get());
    Norix::Destroy(&gone.GetSceneObject());
    auto controller = MakeController();

    controller->RefreshPass();

    EXPECT_FALSE(On(felled));
    EXPECT_TRUE(On(near));
}

TEST_F(CollidersActivityControllerTest, RoutineMakesAPassEveryUpdateDelayOfGameTime) {
    tractor->SetPosition(Vec3(40, 0, 0));
    auto& tree = Tree(Vec3(40, 0, 0), false);
    auto controller = MakeController(CollidersRefreshPreferences(350.0f, 5.0f, 0.5f));

    controller->StartRefreshDestructedByStepsObject();
    StepSeconds(0.4f);
    EXPECT_FALSE(On(tree));
    StepSeconds(0.12f);
    EXPECT_TRUE(On(tree));

    // The tractor is now 40 units from the tree, a squared distance of 1600. The collider still
    // stays on until the next delay has passed.
    tractor->SetPosition(Vec3(80, 0, 0));
    StepSeconds(0.4f);
    EXPECT_TRUE(On(tree));
    StepSeconds(0.12f);
    EXPECT_FALSE(On(tree));

    controller->StopRefreshDestructedByStepsObject();
    tractor->SetPosition(Vec3(40, 0, 0));
    // Two seconds would be enough for four passes, and the tractor is back beside the tree, so a
    // routine still running would switch the collider on.
    StepSeconds(2.0f);
    EXPECT_FALSE(On(tree));
}

// Routines are counted by their owner, the level. A second one would double the passes, and a
// single stop might leave it running.
TEST_F(CollidersActivityControllerTest, StartingTwiceKeepsOneRoutine) {
    auto controller = MakeController();

    controller->StartRefreshDestructedByStepsObject();
    controller->StartRefreshDestructedByStepsObject();

    EXPECT_EQ(GetEngine().Routines().Count(level), 1u);
    controller->StopRefreshDestructedByStepsObject();
    EXPECT_EQ(GetEngine().Routines().Count(level), 0u);
}

// The routine ends with its owner, so by the time of the stop there is nothing left to end.
// Neither the stop nor the controller's destruction may rely on the level still being there.
TEST_F(CollidersActivityControllerTest, StoppingAfterTheLevelIsDestroyedDoesNothing) {
    auto controller = MakeController();
    controller->StartRefreshDestructedByStepsObject();
    Norix::Destroy(&level->GetSceneObject());

    controller->StopRefreshDestructedByStepsObject();
    controller.reset();
    StepFrames(3);

    EXPECT_EQ(GetEngine().Routines().Count(), 0u);
}

}  // namespace
}  // namespace Tractor
