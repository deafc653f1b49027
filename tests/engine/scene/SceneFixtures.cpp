// Field lists of the fixture types and the fixture's set-up.
#include "tests/engine/scene/SceneFixtures.h"

#include "engine/scene/TypeRegistry.h"

using namespace Norix;

namespace SceneFixtures {

// The record of lifecycle calls is one function-local static, created on first use and shared by
// the crates, which append to it, and by the fixture, whose `calls` member refers to it. Because
// it outlives each test, SetUp and TearDown both empty it. The VisitFields methods tie the JSON
// field names to members, and registration makes the types available to the builder by name.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void Crate::VisitFields(FieldVisitor& v) {
    Field(v, "label", label);
    Field(v, "coins", coins);
    Field(v, "weight", weight);
    Field(v, "kind", kind);
    Field(v, "stages", stages);
}

void Tuning::VisitFields(FieldVisitor& v) {
    Field(v, "speed", speed);
    Field(v, "capacity", capacity);
    Field(v, "prefab", prefab);
}

void Palette::VisitFields(FieldVisitor& v) {
    Field(v, "main", main);
}

void Follower::VisitFields(FieldVisitor& v) {
    Field(v, "target", target);
    Field(v, "anchor", anchor);
    Field(v, "pivot", pivot);
    Field(v, "crates", crates);
    Field(v, "spawn", spawn);
    Field(v, "tuning", tuning);
}

void RegisterFixtureTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<Crate>();
    registry.RegisterComponent<Follower>();
    registry.RegisterComponent<BigCrate>();
    registry.RegisterAsset<Tuning>();
    registry.RegisterAsset<Palette>();
}

void SceneTest::SetUp() {
    EngineFixture::SetUp();
    RegisterFixtureTypes();
    Assets().SetDataRoot(NORIX_SCENE_FIXTURES);
    calls.clear();
}

// The engine goes first, since destroying it can still make crates append OnDestroy entries;
// clearing earlier would leave those behind.
void SceneTest::TearDown() {
    EngineFixture::TearDown();
    calls.clear();
}

SceneObject* SceneTest::Find(const std::string& name) {
    for (Scene* scene : GetEngine().Scenes()) {
        for (SceneObject* object : scene->Objects()) {
            if (object->Name() == name)
                return object;
        }
    }
    return nullptr;
}

}  // namespace SceneFixtures
