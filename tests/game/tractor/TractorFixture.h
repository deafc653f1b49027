// A small level around the shipped tractor template: the joystick (driven like the autoplay bot does), the
// tractor loaded from data, trees built in code with chosen stage hits, and the level's pool, world and
// destruction handler over the shipped pool configuration. Header only, so the upgrade tests share it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiTypes.h"
#include "framework/registry/MC.h"
#include "framework/registry/RegistryTypes.h"
#include "game/state/StateMachine.h"
#include "game/state/StateTypes.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorTypes.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/DestructedByStepsObjectsHandler.h"
#include "game/world/LevelObjectsSpawner.h"
#include "game/world/SaveLoadController.h"
#include "game/world/WorldResourcesController.h"
#include "game/world/WorldTypes.h"
#include "pool/ObjectPooler.h"
#include "pool/PoolTypes.h"
#include "pool/PooledObjectsInfo.h"
#include "tests/support/EngineFixture.h"

namespace TractorTest {

inline constexpr const char* kTractorTemplate = "templates/tractor/tractor.json";

class TractorFixture : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTypes();
        General::MC::ResetInstance();
        joystick = CreateObject("Joystick").AddComponent<Norix::Joystick>();
        // One local unit of range: a driven direction reaches the stick exactly.
        joystick->SetHandleRange(1.0f);
    }

    void TearDown() override {
        destruction.reset();
        world.reset();
        General::MC::ResetInstance();
        EngineFixture::TearDown();
    }

    // Every type the tractor's data and the level world around it name; nothing of the libraries above.
    static void RegisterTypes() {
        Norix::RegisterSceneTypes();
        Norix::RegisterPhysicsTypes();
        Norix::RegisterRenderTypes();
        Norix::RegisterParticleTypes();
        Norix::RegisterAnimTypes();
        Norix::RegisterUiTypes();
        General::RegisterRegistryTypes();
        ObjectPool::RegisterPoolTypes();
        Tractor::RegisterStateTypes();
        Tractor::RegisterWorldTypes();
        Tractor::RegisterTractorTypes();
    }

    Norix::AssetDatabase& Assets() { return GetEngine().GetSubsystem<Norix::AssetDatabase>(); }

    // The shipped tractor at `position`, facing +z, wired to the fixture's joystick; not yet initialised.
    Tractor::Tractor& MakeTractor(const Norix::Vec3& position = Norix::Vec3(0.0f)) {
        Norix::Template* source = Assets().LoadTemplate(kTractorTemplate);
        EXPECT_NE(source, nullptr);
        Norix::SceneObject* made = Norix::Instantiate(*source, nullptr, position, Norix::Quat(1, 0, 0, 0));
        EXPECT_NE(made, nullptr);
        Tractor::Tractor* tractor = made->GetComponent<Tractor::Tractor>();
        tractor->joystick = joystick;
        return *tractor;
    }

    // The shipped tuning asset (this engine's copy: tests may change it before Init).
    Tractor::TractorConfig& Config() {
        return *Assets().Load<Tractor::TractorConfig>("configs/tractor/config.json");
    }

    // A tree at `position` with a capsule collider like the shipped trees', one visual per stage (only stage
    // 0 shown), a residual, and stages taking `hits` hits and dropping one trunk each.
    Tractor::DestructedByStepsObject& MakeTree(const Norix::Vec3& position, const std::vector<int>& hits) {
        Norix::SceneObject& root = CreateObject("Tree");
        root.GetTransform().SetPosition(position);
        auto* collider = root.AddComponent<Norix::CapsuleCollider>();
        collider->SetRadius(0.45f);
        collider->SetHeight(2.4f);
        collider->SetCenter(Norix::Vec3(0.0f, 1.2f, 0.0f));
        auto* tree = root.AddComponent<Tractor::DestructedByStepsObject>();
        tree->mainCollider = collider;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            Norix::SceneObject& visual = CreateObject("Stage" + std::to_string(i), &root.GetTransform());
            visual.AddComponent<Norix::MeshRenderer>();
            visual.SetActive(i == 0);
            Tractor::StageOfDestructionDescription stage;
            stage.hitsForDestructing = hits[i];
            stage.dropNumber = 1;
            stage.cost = 3;
            stage.renderer = &visual;
            tree->destroyingSteps.push_back(stage);
        }
        tree->residual = CreateObject("Residual", &root.GetTransform()).AddComponent<Norix::MeshRenderer>();
        tree->currentRendererTransform = &tree->destroyingSteps[0].renderer->GetTransform();
        trees.emplace_back(tree);
        return *tree;
    }

    // The level's pool (shipped configuration), spawner, world resources and the destruction handler over
    // the trees made so far.
    void MakeLevelWorld() {
        Norix::SceneObject& object = CreateObject("ObjectPooler");
        object.SetActive(false);
        pooler = object.AddComponent<ObjectPool::ObjectPooler>();
        pooler->pooledObjectsInfo =
            Assets().Load<ObjectPool::PooledObjectsInfo>("configs/pooled_objects.json");
        object.SetActive(true);
        spawner = std::make_shared<Tractor::LevelObjectsSpawner>(pooler);
        world = std::make_shared<Tractor::WorldResourcesController>(spawner, progress);
        destruction = std::make_unique<Tractor::DestructedByStepsObjectsHandler>(
            trees, progress, spawner, world, &CreateObject("Ground").GetTransform(), hub);
    }

    // A trunk from the level's pool, as the level makes the saved ones.
    Tractor::Resource& SpawnTrunk(const Norix::Vec3& position) {
        Tractor::Resource* trunk = spawner->SpawnResource(Tractor::ResourceType::Trunk1);
        EXPECT_NE(trunk, nullptr);
        trunk->CacheTransform().SetPosition(position);
        return *trunk;
    }

    // The joystick as a finger (or the autoplay bot) would hold it; zero lifts the finger.
    void Drive(const Norix::Vec2& direction) {
        if (direction == Norix::Vec2(0.0f))
            joystick->Release();
        else
            joystick->SetDirection(direction);
    }

    Norix::Joystick* joystick = nullptr;
    std::vector<Norix::Ref<Tractor::DestructedByStepsObject>> trees;
    ObjectPool::ObjectPooler* pooler = nullptr;
    std::shared_ptr<Tractor::LevelObjectsSpawner> spawner;
    std::shared_ptr<Tractor::StateMachine> hub = std::make_shared<Tractor::StateMachine>();
    Tractor::SaveLoadController progress;
    std::shared_ptr<Tractor::WorldResourcesController> world;
    std::unique_ptr<Tractor::DestructedByStepsObjectsHandler> destruction;
};

}  // namespace TractorTest
