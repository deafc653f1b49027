// Colliders as data: registered type names, serialised fields, and scenes built from data files.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataFileError.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Takes colliders through the data layer in both directions: created by type name, written out as
// JSON, and built from scene text. `SetUp` registers the physics types first, because creation by
// name and `Build` both depend on the registry. `Build` returns the error text instead of
// throwing, so a test can compare success and failure as strings. After a successful build, `Find`
// fetches an object by name so that a recorder can be attached before the first step.
class ColliderDataTest : public NorixTest::PhysicsFixture {
protected:
    // The base fixture is set up first, then the types are registered; this runs again before each
    // test, so registration has to stand repeating.
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterPhysicsTypes();
    }
    // Builds `text` as a scene file into the active scene; the error text, or empty on success.
    std::string Build(const std::string& text) {
        // The three builder calls depend on their order: objects exist before references between
        // them are bound, and activation comes last so that components start with their fields
        // complete.
        SceneBuilder builder(GetEngine(), GetEngine().GetSubsystem<AssetDatabase>());
        try {
            builder.AddSceneObjects(JsonFieldReader::Parse(text), "scenes/physics.json",
                                    GetEngine().ActiveScene());
            builder.BindReferences();
            builder.Activate();
            return {};
        } catch (const DataFileError& failure) {
            // A `DataFileError` becomes the return value; an exception of another type passes
            // through and fails the test.
            return failure.what();
        }
    }
    // Returns the first object with that name, or null if there is none. Callers dereference the
    // result directly, so they must know that the build succeeded.
    SceneObject* Find(const std::string& name) {
        for (SceneObject* object : GetEngine().ActiveScene().Objects()) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    }
};

TEST_F(ColliderDataTest, CollidersAreCreatedByTheirDottedNames) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const char* name : {"Norix.BoxCollider", "Norix.SphereCollider", "Norix.CapsuleCollider"}) {
        const auto component = registry.CreateComponent(name);
        ASSERT_NE(component, nullptr) << name;
        // Closes the circle from name to component and back to the same name, which writing a
        // scene out again relies on.
        EXPECT_EQ(registry.TypeNameOf(*component), name);
    }
}

TEST_F(ColliderDataTest, FieldsAreWrittenInDeclarationOrder) {
    auto& object = CreateObject("shapes");
    auto* box = object.AddComponent<BoxCollider>();
    auto* sphere = object.AddComponent<SphereCollider>();
    auto* capsule = object.AddComponent<CapsuleCollider>();
    box->SetTrigger(true);
    box->SetSize(Vec3(2.0f, 1.5f, 0.1f));
    // The whole text is compared, so field order, number format (0.1, not a longer expansion) and
    // the defaults of untouched fields all count.
    EXPECT_EQ(ToJson(*box),
              R"({"isTrigger":true,"center":{"x":0.0,"y":0.0,"z":0.0},"size":{"x":2.0,"y":1.5,"z":0.1}})");
    EXPECT_EQ(ToJson(*sphere), R"({"isTrigger":false,"center":{"x":0.0,"y":0.0,"z":0.0},"radius":0.5})");
    EXPECT_EQ(
        ToJson(*capsule),
        R"({"isTrigger":false,"center":{"x":0.0,"y":0.0,"z":0.0},"radius":0.5,"height":2.0,"direction":1})");
}

TEST_F(ColliderDataTest, ASceneFromDataReportsItsTriggerContacts) {
    // Fatal on failure, since `Find` would otherwise give null for a scene that was never built.
    ASSERT_EQ(Build(R"({"objects": [
        {"name": "station", "components": [{"type": "Norix.BoxCollider",
            "fields": {"isTrigger": true, "center": {"x": 2, "y": 0, "z": 0},
                       "size": {"x": 2, "y": 2, "z": 2}}}]},
        {"name": "trunk", "transform": {"position": {"x": 3.2, "y": 0, "z": 0}},
         "components": [{"type": "Norix.CapsuleCollider",
                         "fields": {"radius": 0.25, "height": 3, "direction": 0}}]},
        {"name": "bush", "transform": {"position": {"x": -1, "y": 0, "z": 0}},
         "components": [{"type": "Norix.SphereCollider", "fields": {"radius": 0.9}}]}]})"),
              "");
    // Only the station records, so the trunk's own side of the contact is absent from the expected
    // events. The result also depends on the centre offset: at the origin the box would span -1 to
    // 1, touching the bush and missing the trunk.
    Record(*Find("station"));
    StepFrames(1);
    // The capsule reaches from x 1.7 to 4.7 and meets the box at 1..3; the bush stops at -0.1.
    EXPECT_THAT(events, ElementsAre("station Enter trunk"));
}

TEST_F(ColliderDataTest, AnUnknownCapsuleDirectionNamesTheFileObjectAndField) {
    // 3 is the first value past the valid range. The object has an id and no name, and the message
    // identifies it by that id.
    EXPECT_EQ(Build(R"({"objects": [{"id": "pole", "components": [
                  {"type": "Norix.CapsuleCollider", "fields": {"direction": 3}}]}]})"),
              R"(Data file "scenes/physics.json", object "pole", field "Norix.CapsuleCollider.direction": )"
              R"(must be 0 (X), 1 (Y) or 2 (Z), found 3)");
    // A failed build must leave no collider behind in the world.
    EXPECT_EQ(World().ColliderCount(), 0u);
}

}  // namespace
