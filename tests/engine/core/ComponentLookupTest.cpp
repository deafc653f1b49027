// Finding components by type: on one object and its hierarchy, and over every loaded scene; base classes find
// derived ones, interfaces find the components implementing them, destroyed components are never found.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace Norix;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The common base of Truck and Bike. It can also be added by itself, so a search for it must match
// both the exact class and classes derived from it.
class Vehicle : public Component {
public:
    int wheels = 4;
};
class Truck : public Vehicle {};
class Bike : public Vehicle {};
class Crate : public Component {};

// An interface that is not a component, implemented second so its pointer differs from the component's.
class Sellable {
public:
    virtual ~Sellable() = default;
    virtual int Price() const = 0;
};
// Component comes first among the bases and Sellable second, so a lookup by interface must convert
// the pointer properly; reusing the component's address would call through the wrong table.
class Stall : public Component, public Sellable {
public:
    int price = 7;
    int Price() const override { return price; }
};

class ComponentLookupTest : public NorixTest::EngineFixture {};

TEST_F(ComponentLookupTest, LookupsOnAnObjectFollowTheClassHierarchy) {
    SceneObject& object = CreateObject("o");
    auto* crate = object.AddComponent<Crate>();
    auto* truck = object.AddComponent<Truck>();
    auto* bike = object.AddComponent<Bike>();
    auto* stall = object.AddComponent<Stall>();

    // Truck and bike both match; the one added first is returned.
    EXPECT_EQ(object.GetComponent<Vehicle>(), truck);
    EXPECT_EQ(object.GetComponent<Bike>(), bike);
    EXPECT_THAT(object.GetComponents<Vehicle>(), ElementsAre(truck, bike));
    // The transform exists from the object's creation, so it comes before the four components
    // added here.
    EXPECT_THAT(object.GetComponents<Component>(),
                ElementsAre(&object.GetTransform(), crate, truck, bike, stall));
    EXPECT_EQ(object.GetComponent<Transform>(), &object.GetTransform());

    Sellable* sellable = object.GetComponent<Sellable>();
    ASSERT_NE(sellable, nullptr);
    // The static_cast makes the compiler's own base adjustment, which gives the address the lookup
    // must return.
    EXPECT_EQ(sellable, static_cast<Sellable*>(stall));
    EXPECT_EQ(sellable->Price(), 7);

    SceneObject& plain = CreateObject("plain");
    plain.AddComponent<Crate>();
    EXPECT_EQ(plain.GetComponent<Vehicle>(), nullptr);
    EXPECT_EQ(plain.GetComponent<Sellable>(), nullptr);
}

TEST_F(ComponentLookupTest, AnswersLearnedForOneClassDoNotLeakToAnother) {
    // The same type asked of classes in turn, each answer from the class, not from the previous question.
    struct Case {
        Component* component;
        bool vehicle, truck, sellable;
    };
    SceneObject& object = CreateObject("o");
    // Components are added in the order written, since a braced list is evaluated left to right.
    // Truck is asked first and again last, with other classes between, so an answer carried over
    // from the class before it would show up as a wrong flag.
    const std::vector<Case> cases = {
        {object.AddComponent<Truck>(), true, true, false},  {object.AddComponent<Crate>(), false, false, false},
        {object.AddComponent<Bike>(), true, false, false},  {object.AddComponent<Stall>(), false, false, true},
        {object.AddComponent<Truck>(), true, true, false},
    };
    for (const Case& c : cases) {
        // Names the component's class in a failure, since the loop runs the same three checks for
        // each case.
        SCOPED_TRACE(c.component->Class().Type().name());
        EXPECT_EQ(c.component->Is<Vehicle>(), c.vehicle);
        EXPECT_EQ(c.component->As<Truck>() != nullptr, c.truck);
        EXPECT_EQ(c.component->As<Sellable>() != nullptr, c.sellable);
    }
}

TEST_F(ComponentLookupTest, HierarchyLookupsSkipInactiveChildrenUnlessAsked) {
    SceneObject& root = CreateObject("root");
    SceneObject& child = CreateObject("child", &root.GetTransform());
    SceneObject& grandchild = CreateObject("grandchild", &child.GetTransform());
    auto* inChild = child.AddComponent<Truck>();
    auto* inGrandchild = grandchild.AddComponent<Bike>();
    // The root gets its component last, yet the search below lists it first: the order follows the
    // hierarchy from the top down, not the order of adding.
    auto* onRoot = root.AddComponent<Vehicle>();

    EXPECT_EQ(root.GetComponentInChildren<Bike>(), inGrandchild);
    EXPECT_THAT(root.GetComponentsInChildren<Vehicle>(), ElementsAre(onRoot, inChild, inGrandchild));
    EXPECT_EQ(grandchild.GetComponentInParent<Truck>(), inChild);
    // The upward search starts at the object itself, so its own bike is found before the truck on
    // its parent.
    EXPECT_EQ(grandchild.GetComponentInParent<Vehicle>(), inGrandchild);

    // Only the child is switched off, but the grandchild below it drops out too, because a
    // parent's state counts for everything under it.
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Bike>(), nullptr);
    // Passing true takes in inactive objects, and the same bike is found again.
    EXPECT_EQ(root.GetComponentInChildren<Bike>(true), inGrandchild);
    EXPECT_THAT(root.GetComponentsInChildren<Vehicle>(), ElementsAre(onRoot));
}

TEST_F(ComponentLookupTest, SearchesOverScenesKeepSceneThenObjectThenComponentOrder) {
    Scene& first = GetEngine().ActiveScene();
    Scene& second = GetEngine().CreateScene("second");
    // This object is made before `late` but in the second scene, so a search that went by creation
    // order would put it first.
    SceneObject& early = GetEngine().CreateObject("early", second);
    SceneObject& kept = CreateObject("kept");
    // The kept object comes after those of both scenes in the results, although it was made before
    // `late`.
    GetEngine().DontDestroyOnLoad(kept);
    SceneObject& late = GetEngine().CreateObject("late", first);

    auto* inKept = kept.AddComponent<Bike>();
    auto* inLate = late.AddComponent<Truck>();
    auto* inEarly = early.AddComponent<Vehicle>();
    // The first scene gives `inLate`, the second `inEarly`, and the kept object comes last. The
    // components were added in another order, kept first.
    EXPECT_THAT(GetEngine().FindComponents<Vehicle>(), ElementsAre(inLate, inEarly, inKept));
    EXPECT_EQ(GetEngine().FindFirstComponent<Vehicle>(), inLate);

    // Made after the first search: still found, and an earlier object's component comes before a later one's.
    auto* addedToEarly = early.AddComponent<Bike>();
    // The new object goes to the end of the first scene, so its truck lands ahead of everything in
    // the second scene although it was added last.
    auto* inNewObject = GetEngine().CreateObject("new", first).AddComponent<Truck>();
    EXPECT_THAT(GetEngine().FindComponents<Vehicle>(), ElementsAre(inLate, inNewObject, inEarly, addedToEarly, inKept));
    EXPECT_THAT(GetEngine().FindComponents<Bike>(), ElementsAre(addedToEarly, inKept));
    EXPECT_EQ(GetEngine().FindFirstComponent<Crate>(), nullptr);
    EXPECT_THAT(GetEngine().FindComponents<Crate>(), IsEmpty());

    // Both trucks of the first scene vanish from the search at once, without a step in between,
    // while the kept object's bike remains.
    GetEngine().UnloadScene(first);
    EXPECT_THAT(GetEngine().FindComponents<Vehicle>(), ElementsAre(inEarly, addedToEarly, inKept));
}

TEST_F(ComponentLookupTest, SearchesSkipInactiveObjectsAndDisabledComponentsStayFindable) {
    auto* active = CreateObject("active").AddComponent<Truck>();
    SceneObject& parked = CreateObject("parked");
    auto* inactive = parked.AddComponent<Truck>();
    // Switching off the object hides its component from searches, whereas switching off a
    // component, as below, does not.
    parked.SetActive(false);
    auto* disabled = CreateObject("disabled").AddComponent<Truck>();
    disabled->SetEnabled(false);

    EXPECT_THAT(GetEngine().FindComponents<Truck>(), ElementsAre(active, disabled));
    // With inactive objects included, the parked truck returns to its place between the other two,
    // in order of object creation.
    EXPECT_THAT(GetEngine().FindComponents<Truck>(true), ElementsAre(active, inactive, disabled));
    // This changes an object after searches have already run, so the result must follow the
    // current state and not one remembered from before.
    active->GetSceneObject().SetActive(false);
    EXPECT_EQ(GetEngine().FindFirstComponent<Vehicle>(), disabled);
    EXPECT_EQ(GetEngine().FindFirstComponent<Vehicle>(true), active);
}

TEST_F(ComponentLookupTest, DestroyedComponentsAreNotFoundFromTheMomentOfDestruction) {
    SceneObject& object = CreateObject("o");
    auto* truck = object.AddComponent<Truck>();
    auto* bike = object.AddComponent<Bike>();
    auto* stall = CreateObject("stall").AddComponent<Stall>();
    ASSERT_EQ(GetEngine().FindFirstComponent<Vehicle>(), truck);  // the groups exist before the destruction
    ASSERT_NE(GetEngine().FindFirstComponent<Sellable>(), nullptr);

    // One destruction takes a single component and leaves its object alive, the other takes a
    // whole object with its stall. Both must hide their components.
    Destroy(truck);
    Destroy(&stall->GetSceneObject());
    for (int frame = 0; frame < 2; ++frame) {  // before and after their memory is released
        SCOPED_TRACE(frame);
        EXPECT_EQ(object.GetComponent<Vehicle>(), bike);
        EXPECT_THAT(object.GetComponents<Vehicle>(), ElementsAre(bike));
        EXPECT_EQ(GetEngine().FindFirstComponent<Vehicle>(), bike);
        EXPECT_THAT(GetEngine().FindComponents<Truck>(), IsEmpty());
        EXPECT_EQ(GetEngine().FindFirstComponent<Sellable>(), nullptr);
        // The step comes at the end of the body, so the first pass checks the state right after
        // Destroy and the second the state one frame later.
        StepFrames(1);
    }
}

TEST_F(ComponentLookupTest, SearchFindsAnInterfaceThroughItsComponent) {
    CreateObject("crate").AddComponent<Crate>();
    auto* cheap = CreateObject("cheap").AddComponent<Stall>();
    auto* dear = CreateObject("dear").AddComponent<Stall>();
    dear->price = 20;
    std::vector<int> prices;
    // Calling Price() through each result proves the pointers are usable as Sellable, which
    // comparing addresses alone would not. The default 7 and the changed 20 tell the two stalls
    // apart.
    for (const Sellable* sellable : GetEngine().FindComponents<Sellable>()) prices.push_back(sellable->Price());
    EXPECT_THAT(prices, ElementsAre(7, 20));
    EXPECT_EQ(GetEngine().FindFirstComponent<Sellable>(), static_cast<Sellable*>(cheap));
}

}  // namespace
