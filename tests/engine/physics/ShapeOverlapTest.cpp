// Exact overlap of every pair of shapes, placed through transforms with rotation, scale and parents.
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "engine/physics/ShapeOverlap.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Norix;

namespace {

// One collider and the pose of its object.
struct ShapeSetup {
    ShapeType type = ShapeType::Box;
    Vec3 size{1.0f};
    float radius = 0.5f;
    // Full length with both caps: at height 4 the top lies at y = 2, so a sphere of radius 0.5
    // still touches at y = 2.4 and misses at 2.6.
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
    Vec3 position{0.0f};
    // Degrees, handed unchanged to QuatFromEuler by Build.
    Vec3 euler{0.0f};
    Vec3 scale{1.0f};

    // Like Turned and Scaled, returns a changed copy, so the calls chain on temporaries inside the
    // case table. Each one replaces its own field and leaves the others, so the order of the chain
    // does not matter: Build applies the pose.
    ShapeSetup At(float x, float y = 0.0f, float z = 0.0f) const {
        ShapeSetup moved = *this;
        moved.position = Vec3(x, y, z);
        return moved;
    }
    ShapeSetup Turned(float x, float y, float z) const {
        ShapeSetup turned = *this;
        turned.euler = Vec3(x, y, z);
        return turned;
    }
    ShapeSetup Scaled(float x, float y, float z) const {
        ShapeSetup scaled = *this;
        scaled.scale = Vec3(x, y, z);
        return scaled;
    }
};

ShapeSetup Box(float x, float y, float z) {
    ShapeSetup setup;
    setup.type = ShapeType::Box;
    setup.size = Vec3(x, y, z);
    return setup;
}

ShapeSetup Sphere(float radius) {
    ShapeSetup setup;
    setup.type = ShapeType::Sphere;
    setup.radius = radius;
    return setup;
}

ShapeSetup Capsule(float radius, float height, CapsuleDirection direction = CapsuleDirection::Y) {
    ShapeSetup setup;
    setup.type = ShapeType::Capsule;
    setup.radius = radius;
    setup.height = height;
    setup.direction = direction;
    return setup;
}

// The name also becomes part of the gtest test name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct OverlapCase {
    const char* name;
    ShapeSetup a;
    ShapeSetup b;
    bool overlaps;
};

// gtest prints the parameter through this operator. Without it a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const OverlapCase& c) { return out << c.name; }

const OverlapCase kCases[] = {
    {"SpheresWithinSummedRadii", Sphere(0.5f), Sphere(0.5f).At(0.9f), true},
    {"SpheresApart", Sphere(0.5f), Sphere(0.5f).At(1.1f), false},
    // A sphere takes the largest scale axis as its radius factor, whatever the direction.
    {"ScaledSphereReachesAlongAnUnscaledAxis", Sphere(0.5f).Scaled(1, 3, 1), Sphere(0.5f).At(1.9f), true},
    {"ScaledSphereApart", Sphere(0.5f).Scaled(1, 3, 1), Sphere(0.5f).At(2.1f), false},

    {"SphereNearTurnedBoxCorner", Box(2, 2, 2).Turned(0, 45, 0), Sphere(0.5f).At(1.8f), true},
    {"SpherePastTurnedBoxCorner", Box(2, 2, 2).Turned(0, 45, 0), Sphere(0.5f).At(2.0f), false},
    {"SphereBesideUnturnedBoxFace", Box(2, 2, 2), Sphere(0.5f).At(1.8f), false},
    {"SphereTouchesStretchedBox", Box(1, 1, 1).Scaled(4, 1, 1), Sphere(0.5f).At(2.4f), true},
    {"SphereBeyondStretchedBox", Box(1, 1, 1).Scaled(4, 1, 1), Sphere(0.5f).At(2.6f), false},
    {"SphereInsideBox", Box(4, 4, 4), Sphere(0.1f).At(0.5f, 0.5f, 0.5f), true},

    {"SphereBesideCapsuleSide", Capsule(0.5f, 4), Sphere(0.5f).At(0.9f, 1.5f), true},
    {"SphereAboveCapsuleCap", Capsule(0.5f, 4), Sphere(0.5f).At(0, 2.4f), true},
    {"SphereBeyondCapsuleCap", Capsule(0.5f, 4), Sphere(0.5f).At(0, 2.6f), false},
    {"SphereAtEndOfTurnedCapsule", Capsule(0.5f, 4, CapsuleDirection::Z).Turned(0, 90, 0),
     Sphere(0.5f).At(2.4f), true},
    {"SphereBesideTurnedCapsule", Capsule(0.5f, 4, CapsuleDirection::Z).Turned(0, 90, 0),
     Sphere(0.5f).At(0, 0, 1.1f), false},

    {"ParallelCapsulesClose", Capsule(0.5f, 2), Capsule(0.5f, 2).At(0.9f), true},
    {"ParallelCapsulesApart", Capsule(0.5f, 2), Capsule(0.5f, 2).At(1.1f), false},
    {"CrossedCapsulesClose", Capsule(0.25f, 4, CapsuleDirection::X),
     Capsule(0.25f, 4, CapsuleDirection::Z).At(0, 0.45f), true},
    {"CrossedCapsulesApart", Capsule(0.25f, 4, CapsuleDirection::X),
     Capsule(0.25f, 4, CapsuleDirection::Z).At(0, 0.55f), false},
    {"CapsulesEndToEnd", Capsule(0.5f, 2), Capsule(0.5f, 2).At(0, 1.9f), true},
    {"CapsulesEndToEndApart", Capsule(0.5f, 2), Capsule(0.5f, 2).At(0, 2.1f), false},

    {"CapsuleBesideBoxFace", Box(2, 2, 2), Capsule(0.5f, 2).At(1.4f), true},
    {"CapsuleApartFromBoxFace", Box(2, 2, 2), Capsule(0.5f, 2).At(1.6f), false},
    // The capsule's core runs along x, above and beside the box edge at y = z = 1.
    {"CapsuleOverBoxEdge", Box(2, 2, 2), Capsule(0.3f, 10, CapsuleDirection::X).At(0, 1.2f, 1.2f), true},
    {"CapsulePastBoxEdge", Box(2, 2, 2), Capsule(0.3f, 10, CapsuleDirection::X).At(0, 1.25f, 1.25f), false},
    {"CapsuleNearTurnedBoxCorner", Box(2, 2, 2).Turned(0, 45, 0), Capsule(0.5f, 2).At(1.8f), true},
    {"CapsulePastTurnedBoxCorner", Box(2, 2, 2).Turned(0, 45, 0), Capsule(0.5f, 2).At(2.0f), false},
    // Scaled across its axis the radius doubles and eats the whole height: a sphere of radius 1.
    {"WidenedCapsuleReachesBox", Capsule(0.5f, 2).Scaled(2, 1, 1), Box(2, 2, 2).At(1.9f), true},
    {"WidenedCapsuleApartFromBox", Capsule(0.5f, 2).Scaled(2, 1, 1), Box(2, 2, 2).At(2.1f), false},
    // Tilted 60 degrees, the capsule's core passes closest to the box's top edge at x = y = 1.
    {"TiltedCapsuleGrazesBoxEdge", Box(2, 2, 2), Capsule(0.2f, 4).Turned(0, 0, 60).At(0.5f, 1.45f), true},
    {"TiltedCapsulePassesOverBoxEdge", Box(2, 2, 2), Capsule(0.2f, 4).Turned(0, 0, 60).At(0.5f, 1.6f), false},

    {"BoxesSideBySide", Box(1, 1, 1), Box(1, 1, 1).At(0.9f), true},
    {"BoxesApart", Box(1, 1, 1), Box(1, 1, 1).At(1.1f), false},
    {"TurnedBoxCornerIntoFace", Box(1, 1, 1).Turned(0, 45, 0), Box(1, 1, 1).At(1.15f), true},
    {"TurnedBoxCornerShortOfFace", Box(1, 1, 1).Turned(0, 45, 0), Box(1, 1, 1).At(1.25f), false},
    // Two ridges crossing at right angles: only an edge-edge axis separates them.
    {"CrossedRidgesTouch", Box(1, 1, 1).Turned(0, 0, 45), Box(1, 1, 1).Turned(0, 45, 0).At(1.40f), true},
    {"CrossedRidgesApart", Box(1, 1, 1).Turned(0, 0, 45), Box(1, 1, 1).Turned(0, 45, 0).At(1.43f), false},
    {"LongTurnedBoxReaches", Box(1, 1, 1).Scaled(1, 1, 6).Turned(0, 90, 0), Box(1, 1, 1).At(3.4f), true},
    {"LongTurnedBoxShort", Box(1, 1, 1).Scaled(1, 1, 6).Turned(0, 90, 0), Box(1, 1, 1).At(3.6f), false},
};

// Poses an existing object and gives it the one collider the setup asks for; fields that do not
// belong to that shape are ignored. The result is the base type, so the caller can set the trigger
// flag without knowing the shape.
Collider& Build(SceneObject& object, const ShapeSetup& setup) {
    object.GetTransform().SetPosition(setup.position);
    object.GetTransform().SetRotation(QuatFromEuler(setup.euler));
    object.GetTransform().SetLocalScale(setup.scale);
    switch (setup.type) {
        case ShapeType::Box: {
            auto* box = object.AddComponent<BoxCollider>();
            box->SetSize(setup.size);
            return *box;
        }
        case ShapeType::Sphere: {
            auto* sphere = object.AddComponent<SphereCollider>();
            sphere->SetRadius(setup.radius);
            return *sphere;
        }
        case ShapeType::Capsule: {
            auto* capsule = object.AddComponent<CapsuleCollider>();
            capsule->SetRadius(setup.radius);
            capsule->SetHeight(setup.height);
            capsule->SetDirection(setup.direction);
            return *capsule;
        }
    }
    // Reached only when the type is none of the three enumerators. The function returns a
    // reference, so it must not run off its end.
    throw std::logic_error("unknown shape");
}

// The physics fixture already brings the gtest base class, so only the parameter interface is
// mixed in; TestWithParam would add a second Test base.
class ShapePairTest : public NorixTest::PhysicsFixture, public ::testing::WithParamInterface<OverlapCase> {};

// Runs each pair twice with the trigger flag swapped, so the overlap has to come out the same
// whichever shape is the trigger.
TEST_P(ShapePairTest, TriggerContactMatchesTheExactOverlap) {
    const OverlapCase& c = GetParam();
    for (const bool aIsTrigger : {true, false}) {
        // Without this the second round would still count the Enter of the first.
        events.clear();
        auto& a = CreateObject("a");
        auto& b = CreateObject("b");
        Build(a, c.a).SetTrigger(aIsTrigger);
        Build(b, c.b).SetTrigger(!aIsTrigger);
        // Both objects are told of a contact, but only this one has a recorder, so an overlap
        // gives exactly one line in a single step.
        Record(a);
        StepFrames(1);
        EXPECT_EQ(events.size(), c.overlaps ? 1u : 0u)
            << (aIsTrigger ? "a is the trigger" : "b is the trigger");
        // The next round builds its pair at the same poses, so leftovers from this one would add
        // contacts of their own.
        Destroy(&a);
        Destroy(&b);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapePairTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

class ColliderPlacementTest : public NorixTest::PhysicsFixture {};

// The offset (1, 0, 0) is doubled by the parent's scale to (2, 0, 0) and then turned to (0, 0,
// -2). The unit box doubles too, so it spans z from -3 to -1.
TEST_F(ColliderPlacementTest, CentreOffsetFollowsTheParentsRotationAndScale) {
    auto& parent = CreateObject("parent");
    parent.GetTransform().SetRotation(QuatFromEuler(Vec3(0, 90, 0)));  // local +x points to world -z
    parent.GetTransform().SetLocalScale(Vec3(2.0f));
    auto& child = CreateObject("child", &parent.GetTransform());
    auto* box = child.AddComponent<BoxCollider>();
    box->SetCenter(Vec3(1.0f, 0.0f, 0.0f));

    const WorldShape shape = box->ComputeWorldShape();
    EXPECT_NEAR(shape.center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(shape.center.z, -2.0f, 1e-5f);
    // Half extents are measured along the box's own axes, so the parent's turn leaves them alone
    // and only the scale shows: 0.5 * 2 = 1.
    EXPECT_NEAR(shape.halfExtents.x, 1.0f, 1e-5f);

    // Probes the world with a small sphere, without stepping a frame first, so the query itself
    // has to see the new pose. At z = -3.2 the probe reaches only -3.1 and misses the box, which
    // ends at -3. The probe at x = 2 would hit if the parent's rotation were left out.
    auto hits = [this](float x, float z) { return World().OverlapSphere(Vec3(x, 0.0f, z), 0.1f).size(); };
    EXPECT_EQ(hits(0.0f, -2.9f), 1u);
    EXPECT_EQ(hits(0.0f, -3.2f), 0u);
    EXPECT_EQ(hits(2.0f, 0.0f), 0u);
}

// The width is 1 * 2 = 2, so the box ends at x = 1. The probe at 1.05 reaches back to 0.95 and
// hits, while the one at 1.2 reaches only 1.1.
TEST_F(ColliderPlacementTest, NegativeSizesAndScalesCountAsTheirMagnitude) {
    auto& object = CreateObject("mirrored");
    object.GetTransform().SetLocalScale(Vec3(-2.0f, 1.0f, 1.0f));
    object.AddComponent<BoxCollider>()->SetSize(Vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(World().OverlapSphere(Vec3(1.05f, 0.0f, 0.0f), 0.1f).size(), 1u);
    EXPECT_EQ(World().OverlapSphere(Vec3(1.2f, 0.0f, 0.0f), 0.1f).size(), 0u);
}

// The distance helpers against a dense sampling of the first segment.
class DistanceTest : public ::testing::Test {
protected:
    // Draws from a cube, not a ball: each coordinate lies within the range on its own. A range of
    // 0 gives the origin, which the box test uses to pin its first box there.
    Vec3 RandomPoint(float range) {
        std::uniform_real_distribution<float> coordinate(-range, range);
        return Vec3(coordinate(random), coordinate(random), coordinate(random));
    }
    // Walks from p0 to p1 in 4000 equal steps, both ends included, and keeps the smallest squared
    // distance. Each sample is a real point of the segment, so the result can lie above the true
    // minimum but, rounding aside, not below it.
    template <class Distance>
    static float SampledMinimum(const Vec3& p0, const Vec3& p1, Distance&& distanceSqTo) {
        float best = distanceSqTo(p0);
        constexpr int kSamples = 4000;
        for (int i = 1; i <= kSamples; ++i) {
            best = std::min(best, distanceSqTo(p0 + (p1 - p0) * (static_cast<float>(i) / kSamples)));
        }
        return best;
    }
    // The fixed seed repeats the same points on every run, so the index printed with a failure
    // leads back to the same input. gtest makes a new fixture for each test, so no test shifts the
    // numbers of another.
    std::mt19937 random{2024};
};

TEST_F(DistanceTest, SegmentToBoxMatchesSampling) {
    for (int i = 0; i < 300; ++i) {
        // The added 0.05 keeps the box from becoming flat along an axis.
        const Vec3 half = glm::abs(RandomPoint(2.0f)) + Vec3(0.05f);
        const Vec3 p0 = RandomPoint(4.0f);
        const Vec3 p1 = RandomPoint(4.0f);
        const float exact = std::sqrt(ShapeOverlap::SegmentBoxDistanceSq(p0, p1, half));
        // Clamping gives the box point nearest to p, for a box centred on the origin. With half
        // extents of 1, p = (3, 0.5, -2) clamps to (1, 0.5, -1), which leaves (2, 0, -1) and a
        // squared distance of 5. A point inside clamps to itself and gives 0.
        const float sampled = std::sqrt(SampledMinimum(p0, p1, [&](const Vec3& p) {
            const Vec3 outside = p - glm::clamp(p, -half, half);
            return glm::dot(outside, outside);
        }));
        // The tight bound goes one way only: a sample cannot beat the true minimum, so a larger
        // exact value is an error, with 1e-4 left for rounding.
        EXPECT_LE(exact, sampled + 1e-4f) << i;
        // The longest possible segment is 8 * sqrt(3) = 13.9, so samples are at most 0.0035 apart
        // and the closest point has one within 0.0018. The sampled distance can exceed the true
        // one by no more than that, well inside 5e-3.
        EXPECT_NEAR(exact, sampled, 5e-3f) << i;
    }
}

TEST_F(DistanceTest, SegmentToSegmentMatchesSampling) {
    for (int i = 0; i < 300; ++i) {
        const Vec3 p0 = RandomPoint(3.0f);
        // A zero-length segment has no direction, so a formula that divides by its squared length
        // needs a separate path.
        const Vec3 p1 = i % 10 == 0 ? p0 : RandomPoint(3.0f);  // some degenerate segments
        const Vec3 q0 = RandomPoint(3.0f);
        // Copying p's offset makes the segments parallel and equally long, where the closest pair
        // need not be unique. When i is a multiple of 70 both segments shrink to points.
        const Vec3 q1 = i % 7 == 0 ? q0 + (p1 - p0) : RandomPoint(3.0f);  // some parallel pairs
        const float exact = std::sqrt(ShapeOverlap::SegmentSegmentDistanceSq(p0, p1, q0, q1));
        const float sampled = std::sqrt(SampledMinimum(
            p0, p1, [&](const Vec3& p) { return ShapeOverlap::PointSegmentDistanceSq(p, q0, q1); }));
        EXPECT_LE(exact, sampled + 1e-4f) << i;
        EXPECT_NEAR(exact, sampled, 5e-3f) << i;
    }
}

// Squared distance from the nearest of `from`'s twelve edges to the box `to`.
float EdgeDistanceSq(const WorldShape& from, const WorldShape& to) {
    // SegmentBoxDistanceSq takes a box at the origin with its sides along the axes, so points are
    // first expressed in the frame of `to`: the offset from its centre, projected on each of its
    // axes.
    const auto local = [&to](const Vec3& p) {
        const Vec3 d = p - to.center;
        return Vec3(glm::dot(d, to.axes[0]), glm::dot(d, to.axes[1]), glm::dot(d, to.axes[2]));
    };
    float best = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes across the current one; for axis 1 they are 2 and 0. Their four sign pairs
        // pick the four edges parallel to the axis, which makes twelve over the three axes.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const Vec3 along = from.axes[axis] * from.halfExtents[axis];
        for (const float su : {-1.0f, 1.0f}) {
            for (const float sv : {-1.0f, 1.0f}) {
                const Vec3 middle = from.center + from.axes[u] * (su * from.halfExtents[u]) +
                                    from.axes[v] * (sv * from.halfExtents[v]);
                best = std::min(best, ShapeOverlap::SegmentBoxDistanceSq(
                                          local(middle - along), local(middle + along), to.halfExtents));
            }
        }
    }
    return best;
}

TEST_F(DistanceTest, BoxSeparatingAxesAgreeWithEdgeContacts) {
    // Two boxes meet exactly when an edge of one touches the other; compare away from grazing contacts.
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    // Half extents lie between 0.1 and 1.1, so no box is flat. The range only spreads the centre.
    const auto randomBox = [&](float range) {
        const Quat turn = QuatFromEuler(Vec3(angle(random), angle(random), angle(random)));
        return WorldShape::Box(RandomPoint(range), glm::mat3_cast(turn),
                               glm::abs(RandomPoint(1.0f)) + Vec3(0.1f));
    };
    int overlapping = 0;
    int compared = 0;
    for (int i = 0; i < 2000; ++i) {
        const WorldShape a = randomBox(0.0f);
        const WorldShape b = randomBox(2.0f);
        // Both directions are needed, because an edge of one box can pierce a face of the other
        // while none of the second box's edges touch the first. A box wholly inside the other also
        // gives 0, through its own edges.
        const float distanceSq = std::min(EdgeDistanceSq(a, b), EdgeDistanceSq(b, a));
        // Gaps below 0.01 are skipped, since rounding could tip either method there. An exact 0
        // stays in, as it stands for an overlap.
        if (distanceSq > 0.0f && distanceSq < 1e-4f) continue;
        ++compared;
        overlapping += distanceSq == 0.0f;
        EXPECT_EQ(ShapeOverlap::BoxBox(a, b), distanceSq == 0.0f) << i;
        // Swapping the boxes must not change the answer.
        EXPECT_EQ(ShapeOverlap::BoxBox(b, a), distanceSq == 0.0f) << i;
    }
    // Agreement means little if nearly all pairs fall on one side, so overlaps must make up
    // between a tenth and nine tenths of those compared.
    EXPECT_GT(overlapping, compared / 10);
    EXPECT_LT(overlapping, compared * 9 / 10);
}

}  // namespace
