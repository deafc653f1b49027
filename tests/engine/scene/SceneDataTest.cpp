// Building objects from scene descriptions: hierarchy, transforms, fields, references, wake order and the
// errors that name the file, object and field.
#include <gmock/gmock.h>

#include "engine/scene/DataFileError.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/engine/scene/SceneFixtures.h"

using namespace Norix;
using namespace SceneFixtures;
using ::testing::ElementsAre;

namespace {

// Each scene test writes a scene as JSON text, runs it through the builder steps in Build, and
// then inspects the objects in the active scene or the error text that came back. Wake order is
// checked through `calls`, the shared record to which the fixture crates append as they wake, are
// enabled and are destroyed. Templates and assets named in the JSON come from files under the
// fixture data root. The last two tests leave Build out and load assets directly, where a fault
// gives null and a logged error instead of a returned message.
constexpr const char* kFile = "scenes/case.json";

class SceneDataTest : public SceneTest {
protected:
    // Builds `text` as a scene file into the active scene; the error text, or empty on success.
    std::string Build(const std::string& text) {
        // The order of the three steps matters: objects are added first so that a reference can
        // point at one further down the text, then references are bound, and only then do
        // components wake. Parsing sits inside the try too, so text refused for its nesting also
        // comes back as a message. Only DataFileError is caught; an unrelated exception leaves
        // Build and fails the test.
        SceneBuilder builder(GetEngine(), Assets());
        try {
            builder.AddSceneObjects(JsonFieldReader::Parse(text), kFile, GetEngine().ActiveScene());
            builder.BindReferences();
            builder.Activate();
            return {};
        } catch (const DataFileError& failure) {
            return failure.what();
        }
    }

    // Gives null both when no object has the name and when the object lacks a T, so a caller
    // cannot tell the two apart. An object with an id but no name is found by its id, which is how
    // the reference test reaches "hub" and "big".
    template <class T>
    T* Component(const std::string& objectName) {
        SceneObject* object = Find(objectName);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

void ExpectNear(const Quat& actual, const Quat& expected) {
    // q and -q describe the same rotation, so the sign of the dot product is dropped. For unit
    // quaternions the dot is the cosine of half the angle between them, so the tolerance of 1e-5
    // admits a difference of about half a degree. A result that is not of unit length generally
    // fails as well.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// One scene covers nesting, both ways to write a rotation, the active and enabled flags, and two
// components of the same type on one object. Gamma has nothing but a name, which shows that
// transform, components and children may all be left out.
TEST_F(SceneDataTest, BuildsHierarchyTransformsFlagsAndFieldValues) {
    ASSERT_EQ(Build(R"({"name": "T", "objects": [
        {"id": "a", "name": "Alpha",
         "transform": {"position": {"x": 1, "y": 2, "z": 3}, "euler": {"x": 0, "y": 90, "z": 0},
                       "scale": {"x": 2, "y": 2, "z": 2}},
         "components": [
            {"type": "SceneFixtures.Crate",
             "fields": {"label": "a", "coins": 7, "weight": 0.5, "kind": 2, "stages": [{"hits": 3}, {"hits": 4}]}},
            {"type": "SceneFixtures.Crate", "enabled": false, "fields": {"label": "off"}}],
         "children": [{"id": "b", "name": "Beta", "active": false,
                       "transform": {"rotation": {"x": 0, "y": 0, "z": 0, "w": 2}}}]},
        {"name": "Gamma"}]})"),
              "");
    SceneObject* alpha = Find("Alpha");
    ASSERT_NE(alpha, nullptr);
    // Alpha is a root, so its world position equals the local one in the text. The exact
    // comparisons here and on the weight work because 1, 2, 3 and 0.5 have exact float values; the
    // rotation goes through trigonometry and needs ExpectNear.
    EXPECT_EQ(alpha->GetTransform().Position(), Vec3(1, 2, 3));
    ExpectNear(alpha->GetTransform().Rotation(), QuatFromEuler(Vec3(0, 90, 0)));
    EXPECT_EQ(alpha->GetTransform().LocalScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(alpha->ActiveInHierarchy());

    // Components come back in the order of the text, which the indices below rely on: crates[0] is
    // the enabled one labelled "a", crates[1] the disabled one labelled "off".
    const std::vector<Crate*> crates = alpha->GetComponents<Crate>();
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(crates[0]->label, "a");
    EXPECT_EQ(crates[0]->coins, 7);
    EXPECT_EQ(crates[0]->weight, 0.5f);
    // Enum fields are written as their number: 2 in the text becomes Kind::Metal.
    EXPECT_EQ(crates[0]->kind, Kind::Metal);
    ASSERT_EQ(crates[0]->stages.size(), 2u);
    EXPECT_EQ(crates[0]->stages[1].hits, 4);
    EXPECT_TRUE(crates[0]->Enabled());
    EXPECT_FALSE(crates[1]->Enabled());

    SceneObject* beta = Find("Beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->GetTransform().Parent(), &alpha->GetTransform());
    EXPECT_FALSE(beta->ActiveSelf());
    // The constructor takes w first, while the text lists x, y, z, w. The stored (0, 0, 0, 2) has
    // length 2, and dividing by it gives w = 1.
    EXPECT_EQ(beta->GetTransform().LocalRotation(), Quat(1, 0, 0, 0));  // normalised
    EXPECT_NE(Find("Gamma"), nullptr);
    // The disabled crate woke but was not enabled.
    EXPECT_THAT(calls, ElementsAre("Awake:a", "OnEnable:a", "Awake:off"));
}

// The hub stands first in the file and refers to objects that follow it, so binding while objects
// are still being read would miss them. The fields also cover the forms a reference can take: to
// an object, to a component with or without its type named, to a template, to an asset, and null.
TEST_F(SceneDataTest, ReferencesBindAcrossTheWholeFileBeforeAnythingWakes) {
    ASSERT_EQ(Build(R"({"objects": [
        {"id": "hub", "components": [
            {"type": "SceneFixtures.Crate", "fields": {"label": "hub", "stages": [{"effect": {"ref": "spark"}}]}},
            {"type": "SceneFixtures.Follower", "fields": {
                "target": {"ref": "big"},
                "anchor": {"ref": "spark"},
                "pivot": {"ref": "spark"},
                "crates": [{"ref": "hub"}, {"ref": "big", "component": "SceneFixtures.BigCrate"}, null],
                "spawn": {"template": "templates/crate.json"},
                "tuning": {"asset": "configs/tuning.json"}}}]},
        {"id": "big", "components": [{"type": "SceneFixtures.BigCrate", "fields": {"label": "big"}}]},
        {"id": "spark", "name": "Spark"}]})"),
              "");
    Follower* follower = Component<Follower>("hub");
    ASSERT_NE(follower, nullptr);
    SceneObject* big = Find("big");
    SceneObject* spark = Find("Spark");
    // Follower::Awake stores whether target was set at that moment. The hub is the first root and
    // wakes before "big", so true here means that the reference was bound before its target had
    // woken.
    EXPECT_TRUE(follower->targetBoundAtAwake);
    // The field asks for a Crate and the reference names no component, yet the BigCrate is
    // accepted because it derives from Crate.
    EXPECT_EQ(follower->target.Get(), big->GetComponent<BigCrate>());
    EXPECT_EQ(follower->anchor.Get(), spark);
    // A reference to an object also serves a field of type Transform: the same {"ref": "spark"}
    // gives the object in anchor and its transform in pivot.
    EXPECT_EQ(follower->pivot.Get(), &spark->GetTransform());
    ASSERT_EQ(follower->crates.size(), 3u);
    EXPECT_EQ(follower->crates[0].Get(), Component<Crate>("hub"));
    EXPECT_EQ(follower->crates[1].Get(), big->GetComponent<BigCrate>());
    // A null entry keeps its place in the list, so the size stays 3 and later indices would not
    // shift.
    EXPECT_EQ(follower->crates[2], nullptr);
    // Comparing pointers shows that the builder and a direct LoadTemplate call share one loaded
    // template.
    EXPECT_EQ(follower->spawn.Get(), Assets().LoadTemplate("templates/crate.json"));
    ASSERT_NE(follower->tuning, nullptr);
    EXPECT_EQ(follower->tuning->speed, 2.5f);
    EXPECT_EQ(Component<Crate>("hub")->stages[0].effect.Get(), spark);
}

// Both instances come from the same template file, so a value that leaked from one to the other,
// or a reference that crossed between them, would show up in the comparisons. An id inside an
// instance is reached from outside as "instance/id", as in "right/lid", while a child added in the
// scene file, such as "extra", keeps its plain id even though it sits below the instance.
TEST_F(SceneDataTest, TemplateInstancesKeepTheirOwnIdsAndTakeOverrides) {
    ASSERT_EQ(Build(R"({"objects": [
        {"id": "left", "template": "templates/crate.json", "name": "Left",
         "transform": {"position": {"x": -2, "y": 0, "z": 0}},
         "overrides": [{"target": "lid", "type": "SceneFixtures.Crate", "fields": {"label": "left lid"}},
                       {"type": "SceneFixtures.Crate", "fields": {"coins": 9}}]},
        {"id": "right", "template": "templates/crate.json", "name": "Right", "active": false,
         "children": [{"id": "extra", "name": "Extra"}]},
        {"id": "watcher", "components": [{"type": "SceneFixtures.Follower",
            "fields": {"target": {"ref": "right/lid", "component": "SceneFixtures.Crate"},
                       "anchor": {"ref": "extra"}}}]}]})"),
              "");
    SceneObject* left = Find("Left");
    SceneObject* right = Find("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetTransform().Position(), Vec3(-2, 0, 0));
    // The second override has no target and so applies to the root of the instance. It sets coins
    // alone: label and weight keep the template's values, and the weight of 2.5 differs from the
    // class default of 1.0, so a component reset to its defaults would be noticed.
    EXPECT_EQ(left->GetComponent<Crate>()->label, "crate body");
    EXPECT_EQ(left->GetComponent<Crate>()->weight, 2.5f);
    EXPECT_EQ(left->GetComponent<Crate>()->coins, 9);
    // Child(0) is the lid because the template's own children come before those that the scene
    // file adds; "Extra" follows it on the right-hand instance, which makes the child count 2.
    SceneObject& leftLid = left->GetTransform().Child(0).GetSceneObject();
    SceneObject& rightLid = right->GetTransform().Child(0).GetSceneObject();
    EXPECT_EQ(leftLid.GetComponent<Crate>()->label, "left lid");
    EXPECT_EQ(rightLid.GetComponent<Crate>()->label, "crate lid");
    // Each lid follows the body of its own instance.
    EXPECT_EQ(leftLid.GetComponent<Follower>()->target.Get(), left->GetComponent<Crate>());
    EXPECT_EQ(rightLid.GetComponent<Follower>()->target.Get(), right->GetComponent<Crate>());
    EXPECT_FALSE(right->ActiveSelf());
    ASSERT_EQ(right->GetTransform().ChildCount(), 2u);
    Follower* watcher = Component<Follower>("watcher");
    EXPECT_EQ(watcher->target.Get(), rightLid.GetComponent<Crate>());
    EXPECT_EQ(watcher->anchor->Name(), "Extra");
}

// The objects carry neither id nor name, so the crate labels alone tell them apart. Each component
// gets Awake and then OnEnable before the next one starts, hence r1 is enabled before r1b wakes,
// and c1 below the first root comes before r2. The crate on the inactive object does not even
// wake, unlike a disabled component on an active object, which wakes without being enabled.
TEST_F(SceneDataTest, ObjectsWakeRootByRootParentsBeforeChildren) {
    ASSERT_EQ(Build(R"({"objects": [
        {"components": [{"type": "SceneFixtures.Crate", "fields": {"label": "r1"}},
                        {"type": "SceneFixtures.Crate", "fields": {"label": "r1b"}}],
         "children": [{"components": [{"type": "SceneFixtures.Crate", "fields": {"label": "c1"}}]},
                      {"active": false, "components": [{"type": "SceneFixtures.Crate", "fields": {"label": "off"}}]}]},
        {"components": [{"type": "SceneFixtures.Crate", "fields": {"label": "r2"}}]}]})"),
              "");
    EXPECT_THAT(calls, ElementsAre("Awake:r1", "OnEnable:r1", "Awake:r1b", "OnEnable:r1b", "Awake:c1",
                                   "OnEnable:c1", "Awake:r2", "OnEnable:r2"));
}

// Messages name an object by its id, else by its name, else as "(unnamed)". Field paths start at
// "components[0]" until the component type is known and at the type name after that, as in
// "SceneFixtures.Crate.stages[1].hits". A fault inside a template names the template's file and
// not the scene that uses it.
TEST_F(SceneDataTest, FaultsNameTheFileObjectAndFieldAndLeaveNothingBehind) {
    struct Case {
        std::string scene;
        std::string error;
    };
    // Ends in a comma for messages that go on with an object or field. A message about the file as
    // a whole has a colon there, so those cases spell out the full text.
    const std::string in = "Data file \"scenes/case.json\", ";
    // Left open on purpose: each case appends the value of target and then the closing brackets.
    // Object "b" holds only a Follower, so it exists as a target but has neither a Crate nor a
    // BigCrate to offer.
    const std::string follower =
        R"({"objects": [{"id": "b", "components": [{"type": "SceneFixtures.Follower"}]},
        {"id": "a", "components": [{"type": "SceneFixtures.Follower", "fields": {"target": )";
    const std::string tuning = R"({"objects": [{"id": "a", "components": [{"type": "SceneFixtures.Follower",
        "fields": {"tuning": )";
    // Two cases share this text. A value of the wrong kind, such as 5, adds what was found, while
    // an object without a known reference key gives the text alone.
    const std::string reference =
        "expected a reference ({\"ref\": id}, {\"ref\": id, \"component\": type}, "
        "{\"template\": path}, {\"asset\": path} or null)";
    // Each entry pairs a complete scene with its exact message, so a change of wording in the
    // builder must be made here too. The raw string for the looping template uses the delimiter x
    // because its text contains a bracket followed by a quote, which would end a plain raw string
    // early.
    const std::vector<Case> cases = {
        {R"({"objects": [{"id": "a", "components": [{"type": "SceneFixtures.Nope"}]}]})",
         in + R"(object "a", field "components[0].type": unknown component type "SceneFixtures.Nope")"},
        {R"({"objects": [{"id": "a", "components": [{"fields": {}}]}]})",
         in + R"(object "a", field "components[0].type": a component needs its "type")"},
        {R"({"objects": [{"id": "a", "components": [{"type": "SceneFixtures.Crate", "fields": {"coins": "x"}}]}]})",
         in + R"(object "a", field "SceneFixtures.Crate.coins": expected an integer, found a string)"},
        {R"({"objects": [{"name": "N", "components": [{"type": "SceneFixtures.Crate",
            "fields": {"stages": [{"hits": 1}, {"hits": 1.5}]}}]}]})",
         in +
             R"(object "N", field "SceneFixtures.Crate.stages[1].hits": expected an integer, found a fractional number)"},
        {R"({"objects": [{"id": "a", "components": [{"type": "SceneFixtures.Crate", "fields": {"colour": 1}}]}]})",
         in + R"(object "a", field "SceneFixtures.Crate.colour": unknown field)"},
        {R"({"objects": [{"id": "a", "components": [{"type": "SceneFixtures.Crate",
            "fields": {"stages": [{"hits": 2}, {"hitz": 2}]}}]}]})",
         in + R"(object "a", field "SceneFixtures.Crate.stages[1].hitz": unknown field)"},
        {R"({"objects": [{"id": "a", "transform": {"position": {"x": 1, "h": 2}}}]})",
         in + R"(object "a", field "transform.position.h": unknown field)"},
        {R"({"objects": [{"id": "a", "components": [{"type": "SceneFixtures.Crate", "fields": [1]}]}]})",
         in + R"(object "a", field "SceneFixtures.Crate": expected an object of fields, found an array)"},
        {(follower + R"({"ref": "ghost"}}}]}]})"),
         in + R"(object "a", field "SceneFixtures.Follower.target": no object with id "ghost" in this file)"},
        {(follower + R"({"ref": "b"}}}]}]})"),
         in +
             R"(object "a", field "SceneFixtures.Follower.target": expects a SceneFixtures.Crate, but object "b" has none)"},
        {(follower + R"({"ref": "b", "component": "SceneFixtures.Follower"}}}]}]})"),
         in +
             R"(object "a", field "SceneFixtures.Follower.target": expects a SceneFixtures.Crate, but component "SceneFixtures.Follower" of "b" is not one)"},
        {(follower + R"({"ref": "b", "component": "SceneFixtures.BigCrate"}}}]}]})"),
         in +
             R"(object "a", field "SceneFixtures.Follower.target": object "b" has no component "SceneFixtures.BigCrate")"},
        {(follower + R"(5}}]}]})"),
         in + R"(object "a", field "SceneFixtures.Follower.target": )" + reference + ", found an integer"},
        {(follower + R"({"id": "b"}}}]}]})"),
         in + R"(object "a", field "SceneFixtures.Follower.target": )" + reference},
        {(tuning + R"({"template": "templates/crate.json"}}}]}]})"),
         in +
             R"(object "a", field "SceneFixtures.Follower.tuning": expects a SceneFixtures.Tuning, but "templates/crate.json" is a Norix.Template)"},
        {(tuning + R"({"asset": "configs/palette.json"}}}]}]})"),
         in +
             R"(object "a", field "SceneFixtures.Follower.tuning": expects a SceneFixtures.Tuning, but "configs/palette.json" is a SceneFixtures.Palette)"},
        {(tuning + R"({"asset": "configs/none.json"}}}]}]})"),
         in +
             R"(object "a", field "SceneFixtures.Follower.tuning": cannot load "configs/none.json": file not found)"},
        {(tuning + R"({"asset": "../secret.json"}}}]}]})"),
         in +
             R"(object "a", field "SceneFixtures.Follower.tuning": cannot load "../secret.json": path must stay inside the data root)"},
        {(tuning + R"({"asset": "configs/tuning.json", "ref": "a"}}}]}]})"),
         in +
             R"(object "a", field "SceneFixtures.Follower.tuning": a reference to a asset is {"asset": "path"} alone)"},
        {R"({"objects": [{"id": "a"}, {"id": "a"}]})",
         in + R"(object "a", field "id": id "a" is used twice)"},
        {R"({"objects": [{"id": "a/b"}]})",
         in + R"(object "a/b", field "id": an id must be non-empty and must not contain '/')"},
        {R"({"objects": [{"id": "a", "colour": 1}]})", in + R"(object "a", field "colour": unknown key)"},
        {R"({"objects": [{"id": "a", "overrides": []}]})",
         in + R"(object "a", field "overrides": unknown key)"},
        {R"({"objects": [{"id": "a", "active": "yes"}]})",
         in + R"(object "a", field "active": expected a boolean, found a string)"},
        {R"({"objects": [{"id": "a", "transform": {"position": {"x": "1"}}}]})",
         in + R"(object "a", field "transform.position.x": expected a number, found a string)"},
        {R"({"objects": [{"id": "a", "transform": {"spin": 1}}]})",
         in + R"(object "a", field "transform.spin": unknown key)"},
        {R"({"objects": [{"id": "a", "transform": {"euler": {"y": 1}, "rotation": {"w": 1}}}]})",
         in + R"(object "a", field "transform": give "rotation" or "euler", not both)"},
        {R"({"objects": [{"id": "a", "transform": {"rotation": {"x": 0, "y": 0, "z": 0, "w": 0}}}]})",
         in + R"(object "a", field "transform.rotation": not a rotation (length 0))"},
        {R"({"objects": [{"id": "a", "template": "templates/none.json"}]})",
         in + R"(object "a", field "template": cannot load "templates/none.json": file not found)"},
        {R"({"objects": [{"id": "a", "template": "templates/loop.json"}]})",
         R"x(Data file "templates/loop.json", object "(unnamed)", field "template": template "templates/loop.json" contains itself)x"},
        {R"({"objects": [{"id": "a", "template": "templates/broken.json"}]})",
         R"(Data file "templates/broken.json", object "root", field "SceneFixtures.Crate.weight": expected a number, found an array)"},
        {R"({"objects": [{"id": "a", "template": "templates/crate.json", "overrides": [{"target": "ghost"}]}]})",
         in +
             R"(object "a", field "overrides[0].target": template "templates/crate.json" has no object with id "ghost")"},
        {R"({"objects": [{"id": "a", "template": "templates/crate.json",
            "overrides": [{"target": "lid", "type": "SceneFixtures.BigCrate"}]}]})",
         in +
             R"(object "a", field "overrides[0].type": object "Lid" has no component "SceneFixtures.BigCrate")"},
        {R"({"objects": [{"id": "a", "template": "templates/crate.json", "overrides": [{"fields": {}}]}]})",
         in + R"(object "a", field "overrides[0]": an override of fields needs the component's "type")"},
        {R"({"objects": {"id": "a"}})", in + R"(field "objects": expected an array, found an object)"},
        {R"({"objects": [{"id": "a", "children": [3]}]})",
         R"(Data file "scenes/case.json": expected an object description, found an integer)"},
        {R"({"scene": 1})", in + R"(field "scene": unknown key)"},
        {R"([1])", R"(Data file "scenes/case.json": expected a scene object, found an array)"},
    };
    // The cases share one engine, so objects left over from one would make the checks of the next
    // fail. EXPECT is used so that a failing case does not hide the rest, and the scene text is
    // printed to tell which it was.
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_EQ(Build(c.scene), c.error) << c.scene;
        // The record also takes OnDestroy, so crates that were created and then discarded must not
        // report that call either.
        EXPECT_TRUE(calls.empty()) << c.scene;
        EXPECT_TRUE(GetEngine().ActiveScene().Objects().empty()) << c.scene;
    }
}

// Each of the 5000 steps opens an object and an array, so with the outer scene and the innermost
// object the text is 10003 levels deep, far past the limit of 128. All brackets are closed again,
// which makes the JSON well formed: only its depth can be the reason for the refusal.
TEST_F(SceneDataTest, HostileNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 5000; ++i)
        deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 5000; ++i)
        deep += "]}";
    deep += "]}";
    EXPECT_THAT(Build(deep), ::testing::HasSubstr("nested more than 128 levels deep"));
    EXPECT_TRUE(GetEngine().ActiveScene().Objects().empty());
}

TEST_F(SceneDataTest, AssetsLoadOnceWithTheirFieldsAndReferences) {
    Tuning* tuning = Assets().Load<Tuning>("configs/tuning.json");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->speed, 2.5f);
    EXPECT_EQ(tuning->capacity, 12);
    EXPECT_EQ(tuning->Path(), "configs/tuning.json");
    EXPECT_EQ(tuning->Name(), "tuning");
    EXPECT_EQ(tuning->prefab.Get(), Assets().LoadTemplate("templates/crate.json"));
    // The path is normalised before the lookup, so a different spelling of the same file gives the
    // same object and not a second copy.
    EXPECT_EQ(Assets().Load<Tuning>("configs/./tuning.json"), tuning);
    Palette* palette = Assets().Load<Palette>("configs/palette.json");
    ASSERT_NE(palette, nullptr);
    // The extra brackets are needed because the macro would otherwise split its arguments at the
    // commas between the braces.
    EXPECT_EQ(palette->main, (Color{0.5f, 0.25f, 0.0f, 1.0f}));
}

// Load does not throw on a bad file. It returns null and logs the message, in the same form as the
// scene errors but without an object part. Asking for the wrong type is a fault as well:
// palette.json is valid, yet it gives null when a Tuning is requested.
TEST_F(SceneDataTest, FaultyAssetsGiveNullAndAnErrorNamingTheFile) {
    struct Case {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"configs/unknown_type.json",
         R"(Data file "configs/unknown_type.json", field "type": unknown asset type "SceneFixtures.Nothing")"},
        {"configs/bad_reference.json",
         R"(Data file "configs/bad_reference.json", field "SceneFixtures.Tuning.prefab": expects a Norix.Template, but "configs/tuning.json" is a SceneFixtures.Tuning)"},
        {"configs/palette.json",
         R"(Data file "configs/palette.json": holds a SceneFixtures.Palette, not a SceneFixtures.Tuning)"},
        {"configs/none.json", R"(Data file "configs/none.json": file not found)"},
        {"configs/misspelt.json",
         R"(Data file "configs/misspelt.json", field "SceneFixtures.Palette.main.alpha": unknown field)"},
        {"scenes/not_json.json",
         "Data file \"scenes/not_json.json\": invalid JSON: parse error at line 1, column 40: "
         "syntax error while parsing object key - unexpected end of input; expected string literal"},
        {"../data/configs/tuning.json",
         R"(Data file "../data/configs/tuning.json": path must stay inside the data root)"},
        {"/etc/hostname", R"(Data file "/etc/hostname": path must be relative to the data root)"},
        {"", R"(Data file "": empty path)"},
    };
    for (const Case& c : cases) {
        // Cleared for each path, so that a message logged for an earlier case cannot satisfy the
        // check.
        Logs().Clear();
        EXPECT_EQ(Assets().Load<Tuning>(c.path), nullptr) << c.path;
        EXPECT_TRUE(Logs().Contains(LogLevel::Error, c.error))
            << c.path << "\n"
            << ::testing::PrintToString(Logs().Messages(LogLevel::Error));
    }
    // A folder is not a data file; the message carries the system's reason.
    Logs().Clear();
    EXPECT_EQ(Assets().Load<Tuning>("configs"), nullptr);
    const std::vector<std::string> errors = Logs().Messages(LogLevel::Error);
    // Asserted before the element is read; it also pins the failure to a single error and not a
    // chain of them. The text in the brackets comes from the system, so only its beginning and one
    // phrase are compared.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::StartsWith(R"(Data file "configs": file cannot be read ()"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("not a regular file"));
}

}  // namespace
