// The hub's report of a finished tree: the object's world position is stored before its listeners run.
#include <gmock/gmock.h>

#include "engine/core/SceneObject.h"
#include "game/state/StateMachine.h"
#include "game/world/DestructedByStepsObject.h"
#include "tests/support/EngineFixture.h"

namespace {

// The hub handles a single destroyed tree, and the stored position is read from inside the
// callback, while the event is still being raised. A position stored only after the raise would
// therefore show up as an old value in seenByListener. The two other callbacks share one counter,
// which must stay at zero, and the game state must not move either.
class DestructedObjectReportTest : public NorixTest::EngineFixture {};

TEST_F(DestructedObjectReportTest, TheObjectsWorldPositionIsStoredBeforeItsListenersRun) {
    Norix::SceneObject& grove = CreateObject("Grove");
    grove.GetTransform().SetPosition(Norix::Vec3(10, 0, 0));
    Norix::SceneObject& tree = CreateObject("Tree", &grove.GetTransform());
    // The parent stands at (10, 0, 0), so this local offset gives the world position (11, 2, 3);
    // storing the local position would be noticed.
    tree.GetTransform().SetLocalPosition(Norix::Vec3(1, 2, 3));
    auto& destructed = *tree.AddComponent<Tractor::DestructedByStepsObject>();

    Tractor::StateMachine hub;
    std::vector<Norix::Vec3> seenByListener;
    std::vector<Tractor::DestructedByStepsObject*> passed;
    hub.DestructedObjectCallback.Add([&](Tractor::DestructedByStepsObject& o) {
        seenByListener.push_back(hub.LastDestructedObjectPosition());
        passed.push_back(&o);
    });
    int otherRaises = 0;
    hub.GameStateChangedCallback.Add([&](Tractor::GameState) { ++otherRaises; });
    hub.CoinsNumberChangedCallback.Add([&](int) { ++otherRaises; });

    hub.HandleDestructedObject(destructed);

    EXPECT_THAT(seenByListener, ::testing::ElementsAre(Norix::Vec3(11, 2, 3)));
    EXPECT_THAT(passed, ::testing::ElementsAre(&destructed));
    EXPECT_EQ(otherRaises, 0);
    EXPECT_EQ(hub.CurrentGameState(), Tractor::GameState::Initialization);
}

}  // namespace
