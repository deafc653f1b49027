// The world test level: in-code templates, a full pool, trees with stage visuals and a residual.
#include "tests/game/world/WorldFixture.h"

#include "engine/particles/ParticleTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TemplateDescription.h"
#include "framework/saveload/SLComponent.h"
#include "game/state/ProjectData.h"
#include "game/world/WorldTypes.h"
#include "pool/PoolTypes.h"

namespace WorldTest {

using ObjectPool::ObjectInfo;
using ObjectPool::PolledObjectType;
using Tractor::ResourceType;

// Prepares the engine and builds the pieces of a level that the world tests put together. SetUp
// registers the component types first, because the templates made later name their components by
// type string. MakeLevelPool then fills a pooler from templates that the fixture owns and puts the
// spawner over it, while MakeTree builds trees directly in the scene. Hit only raises a tree's
// requests: a handler made by the test has to react to them. Warnings are collected from SetUp
// until TearDown.
void WorldFixture::SetUp() {
    EngineFixture::SetUp();
    Norix::RegisterSceneTypes();
    Norix::RegisterPhysicsTypes();
    Norix::RegisterRenderTypes();
    Norix::RegisterParticleTypes();
    ObjectPool::RegisterPoolTypes();
    Tractor::RegisterWorldTypes();
    // The listener writes into this fixture through the captured pointer, so its number is kept
    // and TearDown must remove it. Other levels than Warning are ignored.
    listener_ = Norix::Log::AddListener([this](const Norix::LogEntry& entry) {
        if (entry.level == Norix::LogLevel::Warning)
            warningContexts.push_back(entry.context);
    });
    ground = &CreateObject("Ground").GetTransform();
}

void WorldFixture::TearDown() {
    // Removed before the base tears the engine down, so that warnings logged during the teardown
    // no longer reach this fixture.
    Norix::Log::RemoveListener(listener_);
    EngineFixture::TearDown();
}

namespace {

// A template of one object named `name` with `components`, kept in `into`.
Norix::Template& MakeTemplate(std::vector<std::unique_ptr<Norix::Template>>& into, const std::string& name,
                              Norix::Json components) {
    // Each template sits behind its own unique_ptr, so the reference returned here stays valid
    // when the vector grows. The pool configuration keeps pointers to these templates.
    into.push_back(std::make_unique<Norix::Template>(
        "templates/" + name + ".json",
        Norix::TemplateDescription{{{"id", "root"}, {"name", name}, {"components", std::move(components)}}}));
    return *into.back();
}

}  // namespace

// Makes startNumber copies of each kind: with the default of 2 and eight kinds that is 16 inactive
// objects. It must run before a test uses pooler, spawner or Waiting.
void WorldFixture::MakeLevelPool(int startNumber) {
    const struct {
        PolledObjectType pool;
        ResourceType resource;
        const char* name;
    } trunks[] = {
        {PolledObjectType::Trunk1, ResourceType::Trunk1, "Trunk1"},
        {PolledObjectType::Trunk2, ResourceType::Trunk2, "Trunk2"},
        {PolledObjectType::Trunk3, ResourceType::Trunk3, "Trunk3"},
        {PolledObjectType::CactusTrunkGreen, ResourceType::CactusTrunkGreen, "CactusTrunkGreen"},
        {PolledObjectType::CactusTrunkPurple, ResourceType::CactusTrunkPurple, "CactusTrunkPurple"},
        {PolledObjectType::CactusTrunkYellow, ResourceType::CactusTrunkYellow, "CactusTrunkYellow"},
    };
    // The pooler gets a raw pointer to this configuration, so the fixture owns it and keeps it for
    // as long as the test runs.
    info_ = std::make_unique<ObjectPool::PooledObjectsInfo>();
    for (const auto& trunk : trunks) {
        // The mainCollider reference uses the id "root", which MakeTemplate gives to the
        // template's single object. It therefore resolves to the box collider on the trunk itself.
        Norix::Json components =
            Norix::Json::array({{{"type", "Norix.BoxCollider"}},
                                {{"type", "Tractor.Resource"},
                                 {"fields",
                                  {{"cost", 1},
                                   {"mainCollider", {{"ref", "root"}, {"component", "Norix.BoxCollider"}}},
                                   {"type", static_cast<int>(trunk.resource)}}}}});
        info_->list.emplace_back(trunk.pool, &MakeTemplate(templates_, trunk.name, std::move(components)),
                                 startNumber);
    }
    // Lifetime and start size come from the fixture's constants, so tests can calculate with the
    // same values that the effect is built from.
    Norix::Json effect =
        Norix::Json::array({{{"type", "Norix.ParticleSystem"},
                             {"fields",
                              {{"main",
                                {{"duration", 1.0},
                                 {"looping", false},
                                 {"startLifetime", kEffectLifetime},
                                 {"startSize", kEffectStartSize}}},
                               {"collision", {{"enabled", true}}}}}},
                            {{"type", "Norix.ParticleSystemRenderer"}, {"fields", {{"renderMode", 1}}}},
                            {{"type", "Tractor.DestructedParticleController"}}});
    info_->list.emplace_back(PolledObjectType::DestructingParticles,
                             &MakeTemplate(templates_, "Particles", std::move(effect)), startNumber);
    // This template has no components of its own. A test that needs a particle system on the
    // upgrade effect has to use the data files' pool.
    info_->list.emplace_back(PolledObjectType::TractorUpgradeEffect,
                             &MakeTemplate(templates_, "UpgradeEffect", Norix::Json::array()), startNumber);

    auto& object = CreateObject("ObjectPooler");
    // The configuration has to be in place before activation, which is the moment the pooler fills
    // its pools.
    object.SetActive(false);
    pooler = object.AddComponent<ObjectPool::ObjectPooler>();
    pooler->pooledObjectsInfo = info_.get();
    object.SetActive(true);
    spawner = std::make_shared<Tractor::LevelObjectsSpawner>(pooler);
}

// Wires up by hand what a tree template would carry. The tree is not known to any handler yet, so
// a test must pass it to one before hits have an effect.
Tractor::DestructedByStepsObject& WorldFixture::MakeTree(const Norix::Vec3& position,
                                                         const std::vector<TreeStage>& stages,
                                                         ResourceType drop) {
    static const Norix::PrimitiveType kMeshes[] = {Norix::PrimitiveType::Box, Norix::PrimitiveType::Sphere,
                                                   Norix::PrimitiveType::Cone,
                                                   Norix::PrimitiveType::Cylinder};
    auto& root = CreateObject("Tree");
    root.GetTransform().SetPosition(position);
    auto* tree = root.AddComponent<Tractor::DestructedByStepsObject>();
    tree->drop = drop;
    tree->mainCollider = root.AddComponent<Norix::BoxCollider>();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        auto& visual = CreateObject("Stage" + std::to_string(i), &root.GetTransform());
        visual.AddComponent<Norix::MeshRenderer>();
        // Matches the starting step of 0: only the visual of the current stage is shown.
        visual.SetActive(i == 0);
        Tractor::StageOfDestructionDescription stage;
        stage.hitsForDestructing = stages[i].hits;
        stage.dropNumber = stages[i].drop;
        stage.cost = stages[i].cost;
        stage.renderer = &visual;
        // Meshes are taken in turn from the four shapes. A stage with 5 meshes gets Box, Sphere,
        // Cone, Cylinder and, because 4 % 4 is 0, Box again.
        for (int m = 0; m < stages[i].meshes; ++m)
            stage.particlesMeshes.push_back(Norix::PrimitiveMesh::Get(kMeshes[m % 4]));
        stage.sizeMultiplier = stages[i].sizeMultiplier;
        tree->destroyingSteps.push_back(stage);
    }
    auto& residual = CreateObject("Residual", &root.GetTransform());
    tree->residual = residual.AddComponent<Norix::MeshRenderer>();
    // A tree without stages has no first renderer to point at, so currentRendererTransform is left
    // as it was.
    if (!stages.empty())
        tree->currentRendererTransform = &tree->destroyingSteps[0].renderer->GetTransform();
    return *tree;
}

// The tree must have a current stage. With hits = 3 the first two calls only count and return
// false, and the third raises the requests and returns true. Resetting the count and moving to the
// next stage are left to whoever listens.
bool WorldFixture::Hit(Tractor::DestructedByStepsObject& object) {
    object.acceptedHitsOnCurrentStep += 1;
    const auto* stage = object.CurrentStage();
    if (static_cast<std::int64_t>(object.acceptedHitsOnCurrentStep) < stage->hitsForDestructing)
        return false;
    // On the last stage both requests go out, the destroy request first. Earlier stages raise the
    // destruction request alone.
    if (object.IsLastStage())
        object.InvokeDestroyRequest();
    object.InvokeDestructionRequest();
    return true;
}

void WorldFixture::SaveProgress(const std::vector<std::int32_t>& steps,
                                const std::vector<Tractor::DroppedResourceData>& dropped) {
    // Writes straight through SLComponent, so no live trees or trunks are needed. Coins, upgrades
    // and the body's content stay at the record's defaults.
    Tractor::ProjectData record;
    record.currentLevelIndex = 1;
    record.destructedByStepsObjectSteps = steps;
    record.droppedResources = dropped;
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(record));
}

// Counts queued copies only, not those handed out: 2 after filling becomes 1 after one spawn. The
// kind must have a pool, since the result of FindPool is used unchecked.
std::size_t WorldFixture::Waiting(PolledObjectType type) const {
    return pooler->FindPool(type)->Objects().size();
}

}  // namespace WorldTest
