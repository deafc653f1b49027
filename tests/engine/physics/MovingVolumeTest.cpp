// Volumes moving through static colliders: every contact starts and ends once, in step with the exact shapes.
#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>

#include "engine/physics/ShapeOverlap.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Norix;
using ::testing::ElementsAreArray;

namespace {

// Moves colliders through a scene step by step and compares the events received with exact shape
// tests made on the same poses. The first test drives one volume along a row and rebuilds the
// expected event list from changes in overlap. The second moves many colliders at random, with a
// `ContactTracker` on each object turning events into a shared set of touching pairs. After each
// step that set must equal the result of testing all pairs, so a lost, repeated or late event
// shows up as a difference.
class MovingVolumeTest : public NorixTest::PhysicsFixture {};

TEST_F(MovingVolumeTest, AVolumeDrivenAlongARowMeetsEachColliderOnceInRowOrder) {
    // A crusher-like capsule drives along x through a row of trees of mixed shapes.
    auto& volume = CreateObject("volume");
    auto* capsule = volume.AddComponent<CapsuleCollider>();
    capsule->SetTrigger(true);
    capsule->SetRadius(0.4f);
    capsule->SetHeight(2.0f);
    capsule->SetDirection(CapsuleDirection::Z);
    Record(volume);
    // The shapes stand 2 apart, at x = 0 to 18. Boxes and spheres touch the volume within 0.7 of
    // their centre and the capsules, with their default radius of 0.5, within 0.9, so one contact
    // ends before the next begins and the order of events is settled.
    std::vector<Collider*> row;
    for (int i = 0; i < 10; ++i) {
        const Vec3 position(2.0f * static_cast<float>(i), 0.0f, 0.0f);
        const std::string name = "tree" + std::to_string(i);
        if (i % 3 == 0) {
            row.push_back(&AddBox(name, position, Vec3(0.6f, 2.0f, 0.6f)));
            row.back()->GetTransform().SetRotation(QuatFromEuler(Vec3(0, 30.0f * static_cast<float>(i), 0)));
        } else if (i % 3 == 1) {
            row.push_back(&AddSphere(name, position, 0.3f));
        } else {
            row.push_back(CreateObject(name).AddComponent<CapsuleCollider>());
            row.back()->GetTransform().SetPosition(position);
        }
    }

    std::vector<std::string> expected;
    std::map<std::string, int> stays;
    std::map<std::string, int> expectedStays;
    std::vector<bool> inside(row.size(), false);
    for (int step = 0; step <= 240; ++step) {
        // The path runs from -2 to 22 in steps of 0.1, starting clear of the first shape and
        // ending well past the last, so each contact both begins and ends.
        volume.GetTransform().SetPosition(Vec3(-2.0f + 0.1f * static_cast<float>(step), 0.0f, 0.0f));
        StepFrames(1);
        // Taken after the step, from the same pose that the step has just worked on.
        const WorldShape moving = capsule->ComputeWorldShape();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string& name = row[i]->GetSceneObject().Name();
            const bool now = ShapeOverlap::Test(moving, row[i]->ComputeWorldShape());
            // Compares this step with the previous one: a new overlap is an Enter, a lost one an
            // Exit, and a continued one a Stay. The step that enters doesn't count as a Stay.
            if (now && !inside[i]) expected.push_back("volume Enter " + name);
            if (!now && inside[i]) expected.push_back("volume Exit " + name);
            if (now && inside[i]) ++expectedStays[name];
            inside[i] = now;
        }
    }
    std::vector<std::string> startsAndEnds;
    for (const std::string& event : events) {
        if (event.find(" Stay ") == std::string::npos) {
            startsAndEnds.push_back(event);
        } else {
            // The name follows the last space: "volume Stay tree4" counts for "tree4".
            ++stays[event.substr(event.rfind(' ') + 1)];
        }
    }
    // Ten shapes with one Enter and one Exit each. Checking this first rules out a match between
    // two lists that are both empty or too short.
    ASSERT_EQ(expected.size(), 20u);
    EXPECT_THAT(startsAndEnds, ElementsAreArray(expected));
    EXPECT_EQ(stays, expectedStays);
}

// Keeps the set of touching pairs that enter and exit events describe.
class ContactTracker : public Component {
public:
    // Shared by all trackers. Pairs are ordered as (own, other), so one contact between two
    // objects appears twice, once from each side. The set and the counter belong to the test and
    // must outlive the last step.
    std::set<std::pair<const Collider*, const Collider*>>* contacts = nullptr;
    const Collider* own = nullptr;
    int* faults = nullptr;

    void OnTriggerEnter(Collider& other) override {
        // A failed insert means that the pair was already touching, so this is a second Enter
        // without an Exit.
        if (!contacts->insert({own, &other}).second) ++*faults;
    }
    void OnTriggerStay(Collider& other) override {
        if (!contacts->count({own, &other})) ++*faults;
    }
    void OnTriggerExit(Collider& other) override {
        // `erase` returns 0 when the pair was not in the set, which means an Exit without an
        // Enter.
        if (!contacts->erase({own, &other})) ++*faults;
    }
};

TEST_F(MovingVolumeTest, RandomMotionAgreesWithTestingEveryPair) {
    // Movers wander, jump, switch off and on and change their trigger flag among static shapes; after every
    // step the contacts the events describe must equal an all-pairs exact test.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-15.0f, 15.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::set<std::pair<const Collider*, const Collider*>> contacts;
    int faults = 0;
    std::vector<Collider*> colliders;
    // Adds a collider at a random place, turn and uneven scale, with its tracker filled in before
    // the first step can send an event.
    auto addShape = [&](const std::string& name, bool isTrigger) -> Collider& {
        auto& object = CreateObject(name);
        object.GetTransform().SetPosition(Vec3(coordinate(random), 0.0f, coordinate(random)));
        object.GetTransform().SetRotation(
            QuatFromEuler(Vec3(0.0f, 360.0f * unit(random), 20.0f * unit(random))));
        object.GetTransform().SetLocalScale(
            Vec3(0.5f + unit(random), 0.5f + unit(random), 0.5f + unit(random)));
        Collider* collider;
        // The number of colliders made so far picks the type, so boxes, spheres and capsules take
        // turns across static shapes and movers alike.
        switch (colliders.size() % 3) {
            case 0: collider = object.AddComponent<BoxCollider>(); break;
            case 1: collider = object.AddComponent<SphereCollider>(); break;
            default: collider = object.AddComponent<CapsuleCollider>(); break;
        }
        collider->SetTrigger(isTrigger);
        auto* tracker = object.AddComponent<ContactTracker>();
        tracker->contacts = &contacts;
        tracker->own = collider;
        tracker->faults = &faults;
        colliders.push_back(collider);
        return *collider;
    };
    // Every tenth static shape is a trigger, 30 of 300, and every second mover, 12 of 24. That
    // leaves many touching pairs without a trigger, which must stay silent.
    for (int i = 0; i < 300; ++i) addShape("static" + std::to_string(i), i % 10 == 0);
    std::vector<Collider*> movers;
    for (int i = 0; i < 24; ++i) movers.push_back(&addShape("mover" + std::to_string(i), i % 2 == 0));

    std::size_t touchingSeen = 0;
    for (int step = 0; step < 400; ++step) {
        for (Collider* mover : movers) {
            Transform& transform = mover->GetTransform();
            // One roll chooses the action: 2% jump, 1% switch on or off, 0.5% flip the trigger
            // flag, and the rest drift by up to 0.3 per axis and turn by up to 5 degrees.
            const float roll = unit(random);
            if (roll < 0.02f) {
                transform.SetPosition(Vec3(coordinate(random), 0.0f, coordinate(random)));
            } else if (roll < 0.03f) {
                if (mover->Enabled()) {
                    // Switching off forgets the contacts without exit events.
                    std::erase_if(contacts,
                                  [mover](const auto& c) { return c.first == mover || c.second == mover; });
                }
                mover->SetEnabled(!mover->Enabled());
            } else if (roll < 0.035f) {
                // Unlike switching off, a flag change leaves `contacts` alone: if a touching pair
                // loses its last trigger, an Exit event has to remove it.
                mover->SetTrigger(!mover->IsTrigger());
            } else {
                transform.Translate(Vec3(unit(random) - 0.5f, 0.0f, unit(random) - 0.5f) * 0.6f);
                transform.Rotate(Vec3(0.0f, 10.0f * (unit(random) - 0.5f), 0.0f));
            }
        }
        StepFrames(1);

        std::vector<WorldShape> shapes;
        // Computed once per collider, as the loops below go through 324 * 324 ordered pairs in
        // each step.
        for (Collider* collider : colliders) shapes.push_back(collider->ComputeWorldShape());
        std::set<std::pair<const Collider*, const Collider*>> expected;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            // Starts at 0 rather than i + 1 because the trackers record both (a, b) and (b, a).
            for (std::size_t j = 0; j < colliders.size(); ++j) {
                const Collider* a = colliders[i];
                const Collider* b = colliders[j];
                // A pair counts when both colliders are enabled and at least one is a trigger.
                if (a == b || !a->Enabled() || !b->Enabled() || !(a->IsTrigger() || b->IsTrigger())) continue;
                if (ShapeOverlap::Test(shapes[i], shapes[j])) expected.insert({a, b});
            }
        }
        ASSERT_EQ(contacts, expected) << "step " << step;
        touchingSeen += expected.size();
    }
    // Catches what the set comparison can't: a repeated Enter or a Stay for an unknown pair leaves
    // the set unchanged.
    EXPECT_EQ(faults, 0);
    EXPECT_GT(touchingSeen, 2000u);  // the scene is dense enough to exercise the pairs
}

}  // namespace
