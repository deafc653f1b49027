// World and local poses through a hierarchy.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace Norix;

namespace {

// Builds small hierarchies and checks how local poses, world poses, activation and change notices
// pass from parent to child. World poses are computed on reading, so a read between two changes
// matters: it decides whether an observer is told about the second one. The expected vectors can
// be worked out by hand from the parent's scale, rotation and position, applied in that order.
class TransformTest : public NorixTest::EngineFixture {};

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
    auto& parent = CreateObject("parent");
    auto& child = CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition(Vec3(0, 0, 1));
    parent.GetTransform().SetPosition(Vec3(10, 0, 0));
    parent.GetTransform().SetRotation(QuatFromEuler(Vec3(0, 90, 0)));
    parent.GetTransform().SetLocalScale(Vec3(2));
    // The local offset (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees about Y to (2, 0,
    // 0), then moved by (10, 0, 0).
    ExpectNear(child.GetTransform().Position(), Vec3(12, 0, 0));
    ExpectNear(child.GetTransform().Forward(), Vec3(1, 0, 0));
    ExpectNear(child.GetTransform().LossyScale(), Vec3(2));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    auto& a = CreateObject("a");
    auto& b = CreateObject("b");
    a.GetTransform().SetPosition(Vec3(5, 0, 0));
    b.GetTransform().SetPosition(Vec3(1, 2, 3));
    b.GetTransform().SetParent(&a.GetTransform());
    ExpectNear(b.GetTransform().Position(), Vec3(1, 2, 3));
    // The world pose is kept, so the local position becomes (1, 2, 3) minus (5, 0, 0).
    ExpectNear(b.GetTransform().LocalPosition(), Vec3(-4, 2, 3));
    // With false the local pose is kept instead: (-4, 2, 3) now counts from the world origin.
    b.GetTransform().SetParent(nullptr, false);
    ExpectNear(b.GetTransform().Position(), Vec3(-4, 2, 3));
}

TEST_F(TransformTest, SettingWorldPositionUnderARotatedParent) {
    auto& parent = CreateObject("parent");
    parent.GetTransform().SetRotation(QuatFromEuler(Vec3(0, 180, 0)));
    auto& child = CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetPosition(Vec3(0, 0, 3));
    // Half a turn about Y flips x and z, so world z 3 is -3 in the parent's space.
    ExpectNear(child.GetTransform().LocalPosition(), Vec3(0, 0, -3));
}

TEST_F(TransformTest, EulerAnglesRoundTripAndLookRotationFacesTheTarget) {
    const Vec3 euler(30, 45, 60);
    ExpectNear(EulerFromQuat(QuatFromEuler(euler)), euler);
    auto& object = CreateObject("o");
    object.GetTransform().LookAt(Vec3(-3, 0, 0));
    ExpectNear(object.GetTransform().Forward(), Vec3(-1, 0, 0));
    ExpectNear(object.GetTransform().Up(), Vec3(0, 1, 0));
}

TEST_F(TransformTest, ActivationFollowsTheParentWhenReparented) {
    auto& inactive = CreateObject("inactive");
    inactive.SetActive(false);
    auto& child = CreateObject("child");
    child.GetTransform().SetParent(&inactive.GetTransform());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(TransformTest, AParentCannotBecomeItsOwnDescendant) {
    auto& a = CreateObject("a");
    auto& b = CreateObject("b", &a.GetTransform());
    a.GetTransform().SetParent(&b.GetTransform());
    // The refused call leaves both links as they were, so no cycle forms.
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

// Counts change notices, as a cache of world poses would before computing the pose again.
class NoticeCounter : public TransformObserver {
public:
    int notices = 0;
    void OnTransformChanged(Transform& /*transform*/) override { ++notices; }
};

TEST_F(TransformTest, ObserversHearOfAWorldPoseChangeOnceUntilThePoseIsComputed) {
    auto& parent = CreateObject("parent");
    auto& child = CreateObject("child", &parent.GetTransform());
    NoticeCounter counter;
    child.GetTransform().AddObserver(&counter);
    // Computes the pose, so that the next change raises a notice.
    child.GetTransform().Position();

    parent.GetTransform().SetPosition(Vec3(1, 0, 0));  // a parent's move moves the child
    // Nobody has read the pose since the first move, so this one adds no notice.
    parent.GetTransform().SetPosition(Vec3(2, 0, 0));
    EXPECT_EQ(counter.notices, 1);

    ExpectNear(child.GetTransform().Position(), Vec3(2, 0, 0));
    parent.GetTransform().SetRotation(QuatFromEuler(Vec3(0, 90, 0)));
    EXPECT_EQ(counter.notices, 2);

    // Reading the matrix also computes the pose and makes the next change count.
    child.GetTransform().LocalToWorld();
    child.GetTransform().SetLocalScale(Vec3(3));
    EXPECT_EQ(counter.notices, 3);

    child.GetTransform().RemoveObserver(&counter);
    // Without this read the count would stay at 3 even if the observer were still attached.
    child.GetTransform().Position();
    child.GetTransform().SetLocalPosition(Vec3(0, 1, 0));
    EXPECT_EQ(counter.notices, 3);
}

}  // namespace
