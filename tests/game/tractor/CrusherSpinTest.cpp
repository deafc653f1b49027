// The crusher's disks spin every frame about their own x axis by the square of the tuned spin speed.
#include "game/tractor/Disk.h"
#include "game/tractor/DisksContainer.h"
#include "game/tractor/TractorConfigurator.h"
#include "tests/game/tractor/TractorFixture.h"

namespace TractorTest {
namespace {

using Norix::Quat;
using Norix::Vec3;

// Hangs test disks in the crusher's capsules, steps the engine and compares each disk's local
// rotation with the one it had before. The disks are added after Init, so they are picked up from
// the containers as the frames run. The last test uses a container as a plain ordered list,
// without Init or any frames.
class CrusherSpinTest : public TractorFixture {
protected:
    // Parents the disk to the container and also adds it to the container's list. The rest
    // rotation is set first, so it is the pose from which spinning starts.
    static Tractor::Disk& AddDisk(Tractor::DisksContainer& container, const Quat& rest) {
        Norix::SceneObject& object =
            container.GetSceneObject().GetEngine().CreateObject("Disk", &container.GetTransform());
        object.GetTransform().SetLocalRotation(rest);
        auto* disk = object.AddComponent<Tractor::Disk>();
        container.Add(disk);
        return *disk;
    }
};

TEST_F(CrusherSpinTest, EveryDiskTurnsBySpeedSquaredTimes360DegreesPerSecond) {
    const struct {
        float spin;
        // Speed squared * 360 * 0.02: a spin of 0.5 gives 0.25 * 7.2 = 1.8, and 2 gives 4 * 7.2 =
        // 28.8. Doubling the speed thus turns a disk four times as far.
        float degreesPerFrame;  // 0.02 s frames
    } cases[] = {{0.5f, 1.8f}, {1.0f, 7.2f}, {2.0f, 28.8f}};
    for (const auto& c : cases) {
        Config().baseDiscsRotationSpeed = c.spin;
        // With no hits per second the disks must still turn, so the spin does not hang on the hit
        // rate.
        Config().baseHitPerSecond = 0.0f;
        Tractor::Tractor& tractor = MakeTractor(Vec3(40.0f * c.spin, 0.0f, 0.0f));
        tractor.Init(nullptr);
        const Quat tilted = Norix::QuatFromEuler(Vec3(0.0f, 30.0f, 10.0f));
        // Two capsules and two rest poses are covered. A tilted disk shows up a turn made about
        // the parent's axis, which an untilted one would hide.
        std::vector<Tractor::Disk*> disks = {
            &AddDisk(*tractor.crusherData.main.disksContainer, Quat(1, 0, 0, 0)),
            &AddDisk(*tractor.crusherData.main.disksContainer, tilted),
            &AddDisk(*tractor.crusherData.left.disksContainer, tilted)};
        std::vector<Quat> before;
        for (Tractor::Disk* disk : disks)
            before.push_back(disk->CacheTransform().LocalRotation());
        StepFrames(1);
        const Quat turn = Norix::AngleAxis(c.degreesPerFrame, Vec3(1.0f, 0.0f, 0.0f));
        for (std::size_t i = 0; i < disks.size(); ++i) {
            const Quat expected = before[i] * turn;  // about the disk's own axis
            EXPECT_LT(Norix::Angle(disks[i]->CacheTransform().LocalRotation(), expected), 1e-3f)
                << "spin " << c.spin << " disk " << i;
        }
        Norix::Destroy(&tractor.GetSceneObject());
    }
}

TEST_F(CrusherSpinTest, AnEmptyCapsuleIsSkippedAndDisksSpinWithoutMining) {
    Tractor::Tractor& tractor = MakeTractor();
    tractor.Init(nullptr);
    // Confirms that the right capsule is empty, so the frames below really pass over a container
    // without disks.
    ASSERT_EQ(tractor.crusherData.right.disksContainer->DisksCount(), 0);
    Tractor::Disk& disk = AddDisk(*tractor.crusherData.main.disksContainer, Quat(1, 0, 0, 0));
    StepFrames(10);
    EXPECT_FALSE(tractor.miner->IsMiningNow());
    EXPECT_GT(Norix::Angle(disk.CacheTransform().LocalRotation(), Quat(1, 0, 0, 0)), 1.0f);
    EXPECT_NEAR(glm::length(disk.CacheTransform().LocalPosition()), 0.0f, 1e-6f);  // turns in place
}

TEST_F(CrusherSpinTest, TheListsOfAContainerAndADiskKeepTheirOrder) {
    Tractor::Tractor& tractor = MakeTractor();
    Tractor::DisksContainer& container = *tractor.crusherData.main.disksContainer;
    Tractor::Disk& a = AddDisk(container, Quat(1, 0, 0, 0));
    Tractor::Disk& b = AddDisk(container, Quat(1, 0, 0, 0));
    Tractor::Disk& c = AddDisk(container, Quat(1, 0, 0, 0));
    container.Remove(&b);
    ASSERT_EQ(container.DisksCount(), 2);
    // Removing the middle disk closes the gap, so the third moves from index 2 to 1 and the order
    // is kept.
    EXPECT_EQ(container[1], &c);
    EXPECT_EQ(container.RemoveAt(0), &a);
    EXPECT_EQ(container[0], &c);
    // One disk is left, so index 5 is past the end and must throw.
    EXPECT_THROW(container.RemoveAt(5), std::out_of_range);
    container.Clear();
    EXPECT_EQ(container.DisksCount(), 0);
}

}  // namespace
}  // namespace TractorTest
