// Level progress: every fully destroyed object counts once, and the hub announces the new quotient.
#include <gmock/gmock.h>

#include <cmath>

#include "game/world/DestructedByStepsObjectsHandler.h"
#include "game/world/LevelProgressController.h"
#include "tests/game/world/WorldFixture.h"

using Norix::Vec3;

namespace Tractor {
namespace {

// Reports destroyed trees to a LevelProgressController, either directly or along the path from
// handler to hub to controller, and checks the quotients that the hub announces. The fixture's
// listener keeps the announced values in order, so a test sees both their size and how often they
// were raised.
class LevelProgressControllerTest : public WorldTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        hub->LevelProgressChangedCallback.Add([this](float value) { announced.push_back(value); });
    }
    std::vector<float> announced;
};

TEST_F(LevelProgressControllerTest, NextObjectAfterNineOfTwentyRaisesAHalf) {
    // Nine objects are already done, so progress starts at 9 / 20 = 0.45 and the next one makes it
    // 10 / 20 = 0.5.
    LevelProgressController controller(20, hub, 9);
    auto& tree = MakeTree(Vec3(0, 0, 0), {{}});
    EXPECT_FLOAT_EQ(controller.GetLevelProgress(), 0.45f);

    controller.HandleTreeFullDestructedCallback(tree);

    EXPECT_THAT(announced, ::testing::ElementsAre(0.5f));
    EXPECT_EQ(controller.GetFullDestructedTreesNumber(), 10);
    EXPECT_FLOAT_EQ(controller.GetLevelProgress(), 0.5f);
}

TEST_F(LevelProgressControllerTest, FelledTreesReportedByTheHandlerRaiseTheProgressOnceEach) {
    MakeLevelPool();
    auto& first = MakeTree(Vec3(0, 0, 0), {{.hits = 1}});
    auto& second = MakeTree(Vec3(9, 0, 0), {{.hits = 1}, {.hits = 1}});
    // The third tree is never hit, so progress ends at 2/3. The second tree has two steps of one
    // hit each and counts only after both.
    std::vector<Norix::Ref<DestructedByStepsObject>> objects{&first, &second, &MakeTree(Vec3(0, 0, 9), {{}})};
    auto world = std::make_shared<WorldResourcesController>(spawner, progress);
    DestructedByStepsObjectsHandler handler(objects, progress, spawner, world, ground, hub);
    LevelProgressController controller(static_cast<int>(objects.size()), hub, 0);
    hub->DestructedObjectCallback.Add(&controller,
                                      &LevelProgressController::HandleTreeFullDestructedCallback);

    Hit(first);
    Hit(second);
    Hit(second);
    second.InvokeDestructionRequest();  // hidden: no second report

    EXPECT_THAT(announced, ::testing::ElementsAre(1.0f / 3.0f, 2.0f / 3.0f));
}

TEST_F(LevelProgressControllerTest, LevelWithoutObjectsHasNoNumberForItsProgress) {
    // With no objects the quotient is zero divided by zero, which is NaN in floating point and not
    // 0 or 1.
    LevelProgressController controller(0, hub, 0);

    EXPECT_TRUE(std::isnan(controller.GetLevelProgress()));
}

}  // namespace
}  // namespace Tractor
