// Components and assets that the scene tests build from data, and a fixture whose data root is the test data.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Asset.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineFixture.h"

namespace SceneFixtures {

// Every lifecycle call of the fixture components, as "Awake:<label>", "OnEnable:<label>",
// "OnDestroy:<label>".
std::vector<std::string>& Calls();

enum class Kind { Wood = 0, Stone = 1, Metal = 2 };

struct Stage {
    std::int32_t hits = 1;
    Norix::Ref<Norix::SceneObject> effect;
    void VisitFields(Norix::FieldVisitor& v) {
        Field(v, "hits", hits);
        Field(v, "effect", effect);
    }
};

class Crate : public Norix::Component {
public:
    std::string label;
    std::int32_t coins = 0;
    float weight = 1.0f;
    Kind kind = Kind::Wood;
    std::vector<Stage> stages;

    void VisitFields(Norix::FieldVisitor& v) override;
    void Awake() override { Calls().push_back("Awake:" + label); }
    void OnEnable() override { Calls().push_back("OnEnable:" + label); }
    void OnDestroy() override { Calls().push_back("OnDestroy:" + label); }
};

class BigCrate : public Crate {};

class Tuning : public Norix::Asset {
public:
    float speed = 1.0f;
    std::int32_t capacity = 10;
    Norix::Ref<Norix::Template> prefab;
    void VisitFields(Norix::FieldVisitor& v) override;
};

class Palette : public Norix::Asset {
public:
    Norix::Color main;
    void VisitFields(Norix::FieldVisitor& v) override;
};

class Follower : public Norix::Component {
public:
    Norix::Ref<Crate> target;
    Norix::Ref<Norix::SceneObject> anchor;
    Norix::Ref<Norix::Transform> pivot;
    std::vector<Norix::Ref<Crate>> crates;
    Norix::Ref<Norix::Template> spawn;
    Norix::Ref<Tuning> tuning;
    // What Awake saw, to show references are bound before anything wakes.
    bool targetBoundAtAwake = false;

    void VisitFields(Norix::FieldVisitor& v) override;
    void Awake() override { targetBoundAtAwake = target != nullptr; }
};

// Registers the fixture types (idempotent).
void RegisterFixtureTypes();

class SceneTest : public NorixTest::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    Norix::AssetDatabase& Assets() { return GetEngine().GetSubsystem<Norix::AssetDatabase>(); }
    // The first live object of that name in the loaded scenes, or null.
    Norix::SceneObject* Find(const std::string& name);
    std::vector<std::string>& calls = Calls();
};

}  // namespace SceneFixtures
