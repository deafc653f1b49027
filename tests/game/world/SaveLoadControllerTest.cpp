// Saving a level: the record is built from the level's live objects, trunks on the ground and in the body,
// and read back the same; a reset save keeps only the level number, the coins and the upgrades.
#include <gmock/gmock.h>

#include "engine/core/SceneObject.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/Resource.h"
#include "game/world/SaveLoadController.h"
#include "tests/support/EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace Tractor {
namespace {

// Trees and trunks are built as live components, and references to them go through
// SaveLoadController::TrySave. The result is read back into a fresh ProjectData with TryGet, so
// each check sees what was stored and not what was passed in. The tests share one controller
// member, and a later save replaces the record of an earlier one. List order matters: entry i of a
// saved list stands for object i of the list that was handed over.
class SaveLoadControllerTest : public NorixTest::EngineFixture {
protected:
    // Only currentStep is set, since it is the one value of a tree that the record keeps. The
    // stages stay empty, so these trees can be saved but not felled.
    Norix::Ref<DestructedByStepsObject> Tree(std::int32_t currentStep) {
        auto& tree = *CreateObject("Tree").AddComponent<DestructedByStepsObject>();
        tree.currentStep = currentStep;
        return Norix::Ref<DestructedByStepsObject>(&tree);
    }

    // Type and cost go in through VisitFields with a JSON reader, the enum as its integer, which
    // is the same shape that template data uses for a Resource.
    Norix::Ref<Resource> Trunk(ResourceType type, std::int32_t cost) {
        auto& trunk = *CreateObject("Trunk").AddComponent<Resource>();
        const Norix::Json fields = {{"type", static_cast<int>(type)}, {"cost", cost}};
        Norix::JsonFieldReader reader(fields);
        trunk.VisitFields(reader);
        return Norix::Ref<Resource>(&trunk);
    }

    // As the upgrade model makes them: the speed at level 2 of 1.5, the capacity at level 1 of 12.
    static GameUpgradesModel Upgrades() {
        // The fifth amount is the body capacity, 12, which the reset test reads back as
        // bodyCapacity. In the level data the second number is the vehicles level, 2, and the
        // fifth is the capacity level, 1.
        UpgradesAmountData amounts(1, 1, 1, 1, 12, 1);
        amounts.vehiclesAmount = 1.5f;
        return GameUpgradesModel::Derived(UpgradesLevelData(0, 2, 0, 0, 1, 0), amounts);
    }

    SaveLoadController controller;
};

TEST_F(SaveLoadControllerTest, ALevelsStateIsSavedFromItsLiveObjectsAndReadBack) {
    const std::vector<Norix::Ref<DestructedByStepsObject>> trees{Tree(0), Tree(2), Tree(3)};
    // Each entry pairs the trunk with the data to be saved for it. The position comes from that
    // data: the trunk objects themselves are never moved here.
    const std::vector<SaveLoadController::DroppedResourceEntry> dropped{
        {Trunk(ResourceType::Trunk3, 5),
         DroppedResourceData(ResourceType::Trunk3, Norix::Vec3(4, 0.16f, 1), 5)},
        {Trunk(ResourceType::Trunk1, 2),
         DroppedResourceData(ResourceType::Trunk1, Norix::Vec3(-1, 0.16f, 0), 2)}};
    const std::vector<Norix::Ref<Resource>> body{Trunk(ResourceType::CactusTrunkGreen, 8),
                                                 Trunk(ResourceType::Trunk2, 3)};
    const GameUpgradesModel upgrades = Upgrades();

    // The last three arguments are coins, level index and number of felled trees, in that order.
    // They are plain numbers, so 340, 6 and 1 are all different to expose a swap.
    ASSERT_TRUE(controller.TrySave(trees, upgrades, dropped, body, 340, 6, 1));

    ProjectData read;
    ASSERT_TRUE(controller.TryGet(read));
    EXPECT_EQ(read.currentLevelIndex, 6);
    EXPECT_EQ(read.coinsNumber, 340);
    EXPECT_THAT(read.destructedByStepsObjectSteps, ElementsAre(0, 2, 3));
    ASSERT_EQ(read.droppedResources.size(), 2u);
    EXPECT_EQ(read.droppedResources[0].type, ResourceType::Trunk3);
    EXPECT_EQ(read.droppedResources[0].position, Norix::Vec3(4, 0.16f, 1));
    EXPECT_EQ(read.droppedResources[1].cost, 2);
    // Comparing the JSON of both models covers all their serialized fields at once, without a
    // check for each.
    EXPECT_EQ(Norix::ToJson(read.upgradesModel), Norix::ToJson(upgrades));
    ASSERT_EQ(read.bodyContainedResources.size(), 2u);
    EXPECT_EQ(read.bodyContainedResources[0].type, ResourceType::CactusTrunkGreen);
    EXPECT_EQ(read.bodyContainedResources[0].cost, 8);
    EXPECT_EQ(read.bodyContainedResources[1].type, ResourceType::Trunk2);
    EXPECT_EQ(read.fullDestructedTreesNumber, 1);
}

TEST_F(SaveLoadControllerTest, ObjectsAndTrunksThatNoLongerExistAreSavedAtTheirDefaults) {
    Norix::Ref<DestructedByStepsObject> felled = Tree(4);
    Norix::Ref<Resource> sold = Trunk(ResourceType::CactusTrunkPurple, 9);
    const std::vector<Norix::Ref<DestructedByStepsObject>> trees{Tree(1), felled};
    const std::vector<Norix::Ref<Resource>> body{sold, Trunk(ResourceType::Trunk2, 3)};
    // Both objects are destroyed after the lists were built, so the lists keep their length and
    // hold references that no longer lead to a live object.
    Norix::Destroy(&felled->GetSceneObject());
    Norix::Destroy(&sold->GetSceneObject());

    ASSERT_TRUE(controller.TrySave(trees, Upgrades(), {}, body, 0, 2, 0));
    ProjectData read;
    ASSERT_TRUE(controller.TryGet(read));
    // The felled tree was at step 4 but is saved as 0. Its slot is kept, because dropping it would
    // shift the steps of the trees behind it.
    EXPECT_THAT(read.destructedByStepsObjectSteps, ElementsAre(1, 0));
    ASSERT_EQ(read.bodyContainedResources.size(), 2u);
    // A dead trunk reference becomes a Trunk1 of cost 0, not the purple cactus trunk of cost 9,
    // while the live trunk behind it keeps its cost of 3.
    EXPECT_EQ(read.bodyContainedResources[0].type, ResourceType::Trunk1);
    EXPECT_EQ(read.bodyContainedResources[0].cost, 0);
    EXPECT_EQ(read.bodyContainedResources[1].cost, 3);
}

TEST_F(SaveLoadControllerTest, AResetSaveKeepsLevelCoinsAndUpgradesOnly) {
    const std::vector<Norix::Ref<DestructedByStepsObject>> trees{Tree(2)};
    const std::vector<Norix::Ref<Resource>> body{Trunk(ResourceType::Trunk1, 1)};
    // A full record is stored first, so the second save has something to clear. Leftover steps or
    // trunks would show up in the checks below.
    ASSERT_TRUE(controller.TrySave(trees, Upgrades(), {}, body, 120, 7, 1));
    ASSERT_TRUE(controller.TrySave({}, Upgrades(), {}, {}, 120, 8, 0));

    ProjectData read;
    ASSERT_TRUE(controller.TryGet(read));
    EXPECT_EQ(read.currentLevelIndex, 8);
    EXPECT_EQ(read.coinsNumber, 120);
    EXPECT_EQ(read.upgradesModel.levels.vehiclesLevel, 2u);
    EXPECT_EQ(read.upgradesModel.bodyCapacity, 12);
    EXPECT_THAT(read.destructedByStepsObjectSteps, IsEmpty());
    EXPECT_THAT(read.droppedResources, IsEmpty());
    EXPECT_THAT(read.bodyContainedResources, IsEmpty());
    EXPECT_EQ(read.fullDestructedTreesNumber, 0);
    // The empty list has to be written out as [] and not left out of the text.
    EXPECT_NE(Norix::ToJson(read).find(R"("destructedByStepsObjectSteps":[])"), std::string::npos);
}

}  // namespace
}  // namespace Tractor
