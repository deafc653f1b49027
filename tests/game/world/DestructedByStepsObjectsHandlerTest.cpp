// Felling in stages through the level's handler: drops, stage switches, hiding, the hub's report, particle
// bursts, and the restore of saved stages.
#include <gmock/gmock.h>

#include "game/world/DestructedByStepsObjectsHandler.h"
#include "game/world/DestructedParticleController.h"
#include "tests/game/state/SteadySounds.h"
#include "tests/game/world/WorldFixture.h"

using Norix::LogLevel;
using Norix::Vec3;
using ObjectPool::PolledObjectType;
using WorldTest::TreeStage;

namespace Tractor {
namespace {

// Runs the whole felling chain from a hit to what it leaves in the world. Hits count towards the
// current stage; when it has taken its share, the object raises a destruction request, and the
// handler drops the trunks, bursts the particles and moves on to the next stage or, after the
// last, hides the object and has the hub report it. The handler restores saved stages when it is
// built, so a test saves progress and makes its trees first, then calls MakeHandler, then hits.
class DestructedByStepsObjectsHandlerTest : public WorldTest::WorldFixture {
protected:
    // The base fixture comes first because the hub used here is its member. The listener records
    // each object the hub reports, so a test can check both how many reports came and for which
    // object.
    void SetUp() override {
        WorldFixture::SetUp();
        MakeLevelPool();
        hub->DestructedObjectCallback.Add([this](DestructedByStepsObject& o) { reported.push_back(&o); });
    }

    // Builds the level's handler over `trees` (and the world resources it drops into).
    void MakeHandler(const std::vector<DestructedByStepsObject*>& trees) {
        for (DestructedByStepsObject* tree : trees)
            objects.emplace_back(tree);
        // The handler drops into this controller, so it has to exist first.
        world = std::make_shared<WorldResourcesController>(spawner, progress);
        handler =
            std::make_unique<DestructedByStepsObjectsHandler>(objects, progress, spawner, world, ground, hub);
    }

    static bool Shows(const DestructedByStepsObject& tree, std::size_t stage) {
        return tree.destroyingSteps[stage].renderer->ActiveSelf();
    }

    // These lists and pointers are destroyed in reverse order, so the handler goes before the
    // world resources and the object list it was built from.
    std::vector<Norix::Ref<DestructedByStepsObject>> objects;
    std::shared_ptr<WorldResourcesController> world;
    std::unique_ptr<DestructedByStepsObjectsHandler> handler;
    std::vector<DestructedByStepsObject*> reported;
};

// Positions are counted in audio frames of the recording. Heard() taken just before a hit marks
// where a sound starting in that game frame must begin, so a fall played one frame late would
// fail.
TEST_F(DestructedByStepsObjectsHandlerTest, EveryStageThatGivesWaySoundsItsFallInTheFrameItFalls) {
    NorixTest::SoundRecording recording(GetEngine(), DataDir());
    const SoundCue& fall = SoundTest::SteadySounds(GetEngine()).stageFall;
    auto& tree = MakeTree(Vec3(10, 0, 20), {{.hits = 2}, {.hits = 1}});
    MakeHandler({&tree});
    StepFrames(3);

    Hit(tree);
    StepFrames(4);
    EXPECT_TRUE(recording.SilentBetween(0, recording.Heard())) << "a hit that fells nothing";
    const std::size_t first = recording.Heard();
    Hit(tree);  // the first stage gives way
    StepFrames(60);
    const std::size_t second = recording.Heard();
    Hit(tree);  // and the last
    StepFrames(60);

    EXPECT_EQ(recording.StartOf(fall.name, fall.volume), static_cast<long>(first));
    // The search for the second fall starts where the first clip ends. The assertion below makes
    // sure the first had finished before the second hit; otherwise the two sounds would overlap.
    const std::size_t ended = first + Norix::AudioSystem::Of(GetEngine()).Clip(fall.name)->Frames();
    ASSERT_LT(ended, second);
    EXPECT_EQ(recording.StartOf(fall.name, fall.volume, ended), static_cast<long>(second));
}

// Each stage counts its own hits from zero, so the drops come after 2, 2 + 3 = 5 and 5 + 4 = 9
// hits.
TEST_F(DestructedByStepsObjectsHandlerTest,
       ThreeStagesOfTwoThreeAndFourHitsDropAfterTheSecondFifthAndNinthHit) {
    auto& tree = MakeTree(Vec3(10, 0, 20), {{.hits = 2}, {.hits = 3}, {.hits = 4}});
    MakeHandler({&tree});
    int destroyRequests = 0;
    tree.DestroyCallback.Add([&](DestructedByStepsObject&) { ++destroyRequests; });

    std::vector<int> dropsAfterHit;
    for (int hit = 1; hit <= 9; ++hit) {
        const std::size_t before = world->droppedResources.size();
        Hit(tree);
        // A growing list of dropped resources marks the hit that finished a stage.
        if (world->droppedResources.size() > before)
            dropsAfterHit.push_back(hit);
        if (hit == 5) {
            EXPECT_EQ(tree.currentStep, 2);
            EXPECT_EQ(tree.acceptedHitsOnCurrentStep, 0u);
            EXPECT_FALSE(Shows(tree, 1));
            EXPECT_TRUE(Shows(tree, 2));
            EXPECT_EQ(tree.currentRendererTransform.Get(), &tree.destroyingSteps[2].renderer->GetTransform());
        }
    }

    EXPECT_THAT(dropsAfterHit, ::testing::ElementsAre(2, 5, 9));
    // After the last stage the step equals the number of stages, the same value a saved game uses
    // for a fully felled object.
    EXPECT_EQ(tree.currentStep, 3);
    EXPECT_TRUE(tree.Disabled());
    EXPECT_FALSE(tree.mainCollider);
    // Three stages gave way, but the destroy event and the hub's report each came once, with the
    // last one.
    EXPECT_EQ(destroyRequests, 1);
    EXPECT_THAT(reported, ::testing::ElementsAre(&tree));
    EXPECT_EQ(hub->LastDestructedObjectPosition(), Vec3(10, 0, 20));
    // The residual stays: the object is active again with every stage visual off.
    EXPECT_TRUE(tree.GetSceneObject().ActiveSelf());
    for (std::size_t stage = 0; stage < 3; ++stage)
        EXPECT_FALSE(Shows(tree, stage));
    // The residual is visible only while its parent is active, which is why the object itself is
    // switched on again after the stages are hidden.
    EXPECT_TRUE(tree.residual->GetSceneObject().ActiveInHierarchy());

    // A hidden object no longer has the handler listening.
    Logs().Clear();
    warningContexts.clear();
    tree.InvokeDestructionRequest();
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Destroy request has no listeners."));
    EXPECT_THAT(warningContexts, ::testing::ElementsAre(&tree));
    EXPECT_EQ(reported.size(), 1u);
}

// Kind comes from the object, number and cost from the stage: three trunks worth 7, then two worth
// 11, listed in the order they fell.
TEST_F(DestructedByStepsObjectsHandlerTest, FinishedStageDropsItsTrunksOfTheObjectsKindAndWorth) {
    auto& cactus =
        MakeTree(Vec3(-4, 1, 6), {{.hits = 1, .drop = 3, .cost = 7}, {.hits = 1, .drop = 2, .cost = 11}},
                 ResourceType::CactusTrunkYellow);
    MakeHandler({&cactus});

    Hit(cactus);
    Hit(cactus);

    ASSERT_EQ(world->droppedResources.size(), 5u);
    const int costs[] = {7, 7, 7, 11, 11};
    for (std::size_t i = 0; i < 5; ++i) {
        // Each entry pairs the trunk in the scene with its data record, and the cost must agree in
        // both.
        const auto& [trunk, data] = world->droppedResources[i];
        EXPECT_EQ(trunk->Type(), ResourceType::CactusTrunkYellow);
        EXPECT_EQ(trunk->cost, costs[i]);
        EXPECT_EQ(data.cost, costs[i]);
        EXPECT_FLOAT_EQ(data.position.y, 1.16f);
    }
}

// The stage needs three effects while only two are waiting, so the pool has to supply one more.
// That extra one joins the pool afterwards, leaving three waiting.
TEST_F(DestructedByStepsObjectsHandlerTest, EachStageBurstsOnePooledEffectPerMeshTwoUnitsAboveThePivot) {
    auto& tree = MakeTree(Vec3(3, 1, -2), {{.hits = 1, .meshes = 3}, {.hits = 1, .meshes = 1}});
    MakeHandler({&tree});
    const std::size_t waiting = Waiting(PolledObjectType::DestructingParticles);
    ASSERT_EQ(waiting, 2u);

    Hit(tree);

    const auto effects = GetEngine().FindComponents<DestructedParticleController>();
    ASSERT_EQ(effects.size(), 3u);
    std::vector<std::shared_ptr<const Norix::Object>> meshes;
    for (DestructedParticleController* effect : effects) {
        // The pivot is at height 1, so the effects appear at 1 + 2 = 3.
        EXPECT_EQ(effect->GetTransform().Position(), Vec3(3, 3, -2));
        const auto* renderer = effect->GetSceneObject().GetComponent<Norix::ParticleSystemRenderer>();
        meshes.push_back(renderer->GetMesh());
    }
    // The order in which effects are found is not part of the rule, so the meshes are compared as
    // a set. The stage's list is copied into the same pointer type to make the elements
    // comparable.
    EXPECT_THAT(
        meshes,
        ::testing::UnorderedElementsAreArray(std::vector<std::shared_ptr<const Norix::Object>>(
            tree.destroyingSteps[0].particlesMeshes.begin(), tree.destroyingSteps[0].particlesMeshes.end())));
    EXPECT_EQ(Waiting(PolledObjectType::DestructingParticles), 0u);

    StepSeconds(kEffectLifetime + 0.1f);
    EXPECT_EQ(Waiting(PolledObjectType::DestructingParticles), 3u);
    EXPECT_TRUE(GetEngine().FindComponents<DestructedParticleController>().empty());
}

// The particles are decoration: missing ones cost a warning but may not hold up the two trunks or
// the move to stage 1.
TEST_F(DestructedByStepsObjectsHandlerTest, StageWithoutParticleMeshesWarnsOnceAndStillDropsAndAdvances) {
    auto& tree = MakeTree(Vec3(0, 0, 0), {{.hits = 1, .drop = 2, .meshes = 0}, {.hits = 1}});
    MakeHandler({&tree});

    Hit(tree);

    EXPECT_EQ(Logs().Count(LogLevel::Warning, "particlesMeshes is empty."), 1u);
    EXPECT_EQ(world->droppedResources.size(), 2u);
    EXPECT_EQ(tree.currentStep, 1);
}

TEST_F(DestructedByStepsObjectsHandlerTest, WithoutSavedProgressEveryObjectShowsStageZero) {
    auto& first = MakeTree(Vec3(0, 0, 0), {{}, {}, {}});
    auto& second = MakeTree(Vec3(5, 0, 0), {{}, {}});
    // Level data that is out of step with itself is put right by the first stage.
    second.destroyingSteps[0].renderer->SetActive(false);
    second.currentRendererTransform = nullptr;
    MakeHandler({&first, &second});

    for (DestructedByStepsObject* tree : {&first, &second}) {
        EXPECT_EQ(tree->currentStep, 0);
        EXPECT_TRUE(Shows(*tree, 0));
        EXPECT_FALSE(Shows(*tree, 1));
        EXPECT_EQ(tree->currentRendererTransform.Get(), &tree->destroyingSteps[0].renderer->GetTransform());
        EXPECT_FALSE(tree->Disabled());
    }
}

// Saved stages are matched to objects by their place in the list. An object beyond the end of the
// saved list keeps its level data, and an empty list thus changes nothing, unlike having no saved
// progress at all. A negative stage is treated as 0.
TEST_F(DestructedByStepsObjectsHandlerTest, SavedStagesAreRestoredInListOrder) {
    const struct {
        const char* name;
        std::vector<std::int32_t> saved;
        int step;        // of the first object
        bool hidden;     // fully destroyed and hidden
        int secondStep;  // the second object's, -1 when left as the level data has it
    } cases[] = {
        {"stage 1", {1, 0}, 1, false, 0},
        {"past the last stage", {3, 2}, 3, true, 2},
        {"shorter list", {2}, 2, false, -1},
        {"empty list", {}, -1, false, -1},
        {"damaged negative stage", {-4, 0}, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the handler is built, since that is when the stages are read.
        SaveProgress(c.saved);
        auto& first = MakeTree(Vec3(0, 0, 0), {{.hits = 2}, {.hits = 3}, {.hits = 4}});
        auto& second = MakeTree(Vec3(5, 0, 0), {{}, {}, {}});
        // Level data as left by an earlier session: the second object shows stage 1.
        second.SwitchStep(1);
        second.acceptedHitsOnCurrentStep = 1;
        reported.clear();
        MakeHandler({&first, &second});

        if (c.step < 0) {
            EXPECT_EQ(first.currentStep, 0);
            EXPECT_TRUE(Shows(first, 0));
        } else if (c.hidden) {
            // Step 3 of three stages restores the end state directly: disabled, without a
            // collider, and active with no stage visible.
            EXPECT_EQ(first.currentStep, c.step);
            EXPECT_TRUE(first.Disabled());
            EXPECT_FALSE(first.mainCollider);
            EXPECT_TRUE(first.GetSceneObject().ActiveSelf());
            for (std::size_t stage = 0; stage < 3; ++stage)
                EXPECT_FALSE(Shows(first, stage));
        } else {
            EXPECT_EQ(first.currentStep, c.step);
            for (std::size_t stage = 0; stage < 3; ++stage)
                EXPECT_EQ(Shows(first, stage), stage == static_cast<std::size_t>(c.step));
            EXPECT_EQ(first.acceptedHitsOnCurrentStep, 0u);
            EXPECT_FALSE(first.Disabled());
        }
        if (c.secondStep < 0) {
            EXPECT_EQ(second.currentStep, 1);
            EXPECT_TRUE(Shows(second, 1));
            EXPECT_EQ(second.acceptedHitsOnCurrentStep, 1u);
        } else {
            EXPECT_EQ(second.currentStep, c.secondStep);
            EXPECT_TRUE(Shows(second, static_cast<std::size_t>(c.secondStep)));
        }
        // Restoring must not replay the felling, so there is no report and no drop, even for the
        // object that comes back fully destroyed.
        EXPECT_TRUE(reported.empty());
        EXPECT_TRUE(world->droppedResources.empty());
        // The handler goes before the list is emptied, so the next case starts with no listener
        // left over and no trees from this one.
        handler.reset();
        objects.clear();
    }
}

// Hits from the stage already felled are not carried over: stage 1 needs its full three, and Hit
// returns true on the one that finishes it.
TEST_F(DestructedByStepsObjectsHandlerTest, RestoredStageOneTakesItsOwnHitsFromZero) {
    SaveProgress({1});
    auto& tree = MakeTree(Vec3(0, 0, 0), {{.hits = 2}, {.hits = 3}, {.hits = 4}});
    MakeHandler({&tree});

    EXPECT_FALSE(Hit(tree));
    EXPECT_FALSE(Hit(tree));
    EXPECT_TRUE(Hit(tree));
    EXPECT_EQ(tree.currentStep, 2);
}

// The handler removes its listener when it is destroyed. The request then finds nobody, which
// produces the warning, and the object stays in stage 0.
TEST_F(DestructedByStepsObjectsHandlerTest, HandlerGoneFirstLeavesTheObjectsWithoutItsListener) {
    auto& tree = MakeTree(Vec3(0, 0, 0), {{}, {}});
    MakeHandler({&tree});
    handler.reset();

    tree.InvokeDestructionRequest();

    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Destroy request has no listeners."));
    EXPECT_EQ(tree.currentStep, 0);
}

}  // namespace
}  // namespace Tractor
