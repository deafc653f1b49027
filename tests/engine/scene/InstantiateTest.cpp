// Instantiating object templates: placement, references inside the instance, wake order and faulty templates.
#include <gmock/gmock.h>

#include "engine/scene/Template.h"
#include "tests/engine/scene/SceneFixtures.h"

using namespace Norix;
using namespace SceneFixtures;
using ::testing::ElementsAre;

namespace {

// Checks how an object template loaded from JSON becomes live objects in a scene. The tests load a
// template through the asset database, instantiate it with or without a parent and a pose, then
// inspect the resulting transforms. The scene fixture's components record their wake calls in a
// shared list, which shows what woke and in which order.
class InstantiateTest : public SceneTest {
protected:
    Template& Crate() {
        Template* found = Assets().LoadTemplate("templates/crate.json");
        EXPECT_NE(found, nullptr);
        return *found;
    }
};

// Compares by distance, since positions that pass through a parent's transform pick up rounding
// errors.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-4f)
        << actual.x << "," << actual.y << "," << actual.z;
}

TEST_F(InstantiateTest, PlacesTheRootUnderItsParentAtAWorldPoseAndBindsBeforeWaking) {
    SceneObject& parent = CreateObject("parent");
    // The parent is moved and turned so that world and local poses differ; a pose wrongly taken as
    // local would miss the expected position.
    parent.GetTransform().SetPositionAndRotation(Vec3(10, 0, 0), QuatFromEuler(Vec3(0, 90, 0)));
    const Quat rotation = QuatFromEuler(Vec3(0, 45, 0));

    SceneObject* root = Instantiate(Crate(), &parent.GetTransform(), Vec3(1, 2, 3), rotation);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Crate");
    EXPECT_EQ(root->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(&root->GetScene(), &parent.GetScene());
    ExpectNear(root->GetTransform().Position(), Vec3(1, 2, 3));
    // A quaternion and its negative stand for the same rotation, so the dot product may be 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(root->GetTransform().Rotation(), rotation)), 1.0f, 1e-5f);

    SceneObject& lid = root->GetTransform().Child(0).GetSceneObject();
    EXPECT_EQ(lid.GetTransform().LocalPosition(), Vec3(0, 1, 0));
    Follower* follower = lid.GetComponent<Follower>();
    ASSERT_NE(follower, nullptr);
    // The reference must lead to the component on this instance's own root. The type is qualified
    // because plain Crate names the fixture's method here.
    EXPECT_EQ(follower->target.Get(), root->GetComponent<SceneFixtures::Crate>());
    EXPECT_TRUE(follower->targetBoundAtAwake);
    // The root wakes before its child, and each object's Awake is followed directly by its own
    // OnEnable.
    EXPECT_THAT(calls, ElementsAre("Awake:crate body", "OnEnable:crate body", "Awake:crate lid",
                                   "OnEnable:crate lid"));
}

TEST_F(InstantiateTest, WithoutAPoseKeepsTheTemplatesLocalTransform) {
    SceneObject* loose = Instantiate(Crate());
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
    // With no parent to take the scene from, the instance goes into the active scene.
    EXPECT_EQ(&loose->GetScene(), &GetEngine().ActiveScene());
    EXPECT_EQ(loose->GetTransform().Position(), Vec3(0, 0, 0));

    SceneObject& parent = CreateObject("parent");
    parent.GetTransform().SetPosition(Vec3(0, 5, 0));
    SceneObject* child = Instantiate(Crate(), &parent.GetTransform());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(0, 0, 0));
    // World height adds up along the chain: 5 from the parent, 0 from the root and 1 from the lid.
    ExpectNear(child->GetTransform().Child(0).Position(), Vec3(0, 6, 0));
}

TEST_F(InstantiateTest, UnderAnInactiveParentNothingWakesUntilItIsActivated) {
    SceneObject& parent = CreateObject("parent");
    parent.SetActive(false);
    SceneObject* root = Instantiate(Crate(), &parent.GetTransform(), Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    // The instance's own flag is on; it is the inactive parent alone that holds back the wake
    // calls.
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("Awake:crate body", "OnEnable:crate body", "Awake:crate lid",
                                   "OnEnable:crate lid"));
}

TEST_F(InstantiateTest, AFaultyTemplateGivesNullLogsTheFaultAndLeavesNoObject) {
    struct Case {
        const char* path;
        const char* error;
    };
    // One template has a field of the wrong type, the other includes itself. The second message
    // uses the delimiter x because its text contains a bracket followed by a quote, which would
    // end a plain raw string.
    const Case cases[] = {
        {"templates/broken.json",
         R"(Data file "templates/broken.json", object "root", field "SceneFixtures.Crate.weight": expected a number, found an array)"},
        {"templates/loop.json",
         R"x(Data file "templates/loop.json", object "(unnamed)", field "template": template "templates/loop.json" contains itself)x"},
    };
    SceneObject& parent = CreateObject("parent");
    for (const Case& c : cases) {
        Template* source = Assets().LoadTemplate(c.path);
        // Loading still yields a template for both files; it is Instantiate that returns null.
        ASSERT_NE(source, nullptr) << c.path;
        EXPECT_EQ(Instantiate(*source, &parent.GetTransform()), nullptr) << c.path;
        EXPECT_TRUE(Logs().Contains(LogLevel::Error, c.error)) << c.path;
        EXPECT_EQ(parent.GetTransform().ChildCount(), 0u) << c.path;
        // The one object left is the parent, so nothing half built stays behind in the scene, even
        // unparented.
        EXPECT_EQ(GetEngine().ActiveScene().Objects().size(), 1u) << c.path;
    }
    EXPECT_TRUE(calls.empty());
}

}  // namespace
