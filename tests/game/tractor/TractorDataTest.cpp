// The shipped tractor template and its configuration assets: they load without a complaint and give the
// tractor every part it needs.
#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/tractor/Body.h"
#include "game/tractor/SignallingBox.h"
#include "game/tractor/TractorConfigurator.h"
#include "tests/game/tractor/TractorFixture.h"

namespace TractorTest {
namespace {

// Makes a tractor from its template, initialises it and inspects the result instead of driving or
// mining with it. One test checks the log and then the references between parts; the other checks
// how the full-body signal is drawn. Both call Init first, since the body and configurator are
// read afterwards.
class TractorDataTest : public TractorFixture {};

TEST_F(TractorDataTest, TheTemplateLoadsCleanlyAndWiresEveryPart) {
    Tractor::Tractor& tractor = MakeTractor();
    tractor.Init(nullptr);
    StepFrames(3);
    // Covers loading, Init and three frames together; on failure the logged messages themselves
    // are printed.
    for (Norix::LogLevel level : {Norix::LogLevel::Warning, Norix::LogLevel::Error})
        EXPECT_EQ(Logs().Count(level), 0u) << ::testing::PrintToString(Logs().Messages(level));

    // Fatal because the next line reads through it. The plain expectations after it let one run
    // report several missing parts.
    ASSERT_TRUE(tractor.config);
    EXPECT_TRUE(tractor.config->shakingConfig);
    EXPECT_TRUE(tractor.miner);
    EXPECT_TRUE(tractor.bodyTriggerListener);
    EXPECT_TRUE(tractor.animator);
    EXPECT_TRUE(tractor.bodyPreferences.center);
    for (const Tractor::CrusherCapsuleData* capsule :
         {&tractor.crusherData.main, &tractor.crusherData.right, &tractor.crusherData.left}) {
        EXPECT_TRUE(capsule->disksContainer);
        EXPECT_TRUE(capsule->diskTemplate);
    }
    EXPECT_TRUE(tractor.toothUpgradePreferences.toothTemplate);
    // The size must hold before the entries are indexed. Order matters too: wheels come first and
    // supply the renderer that is active at the start.
    ASSERT_EQ(tractor.vehiclesUpgradeData.vehiclesDataList.size(), 2u);
    EXPECT_EQ(tractor.vehiclesUpgradeData.vehiclesDataList[0].type, Tractor::VehicleType::Wheels);
    EXPECT_EQ(tractor.vehiclesUpgradeData.vehiclesDataList[1].type, Tractor::VehicleType::Track);
    EXPECT_EQ(tractor.vehiclesUpgradeData.activeRenderer,
              tractor.vehiclesUpgradeData.vehiclesDataList[0].renderer);
    EXPECT_TRUE(tractor.GetBody()->GetSignallingBox());
    // Compared with the config and not with a number, so retuning the capacity does not break the
    // test.
    EXPECT_EQ(tractor.configurator->Data().bodyCapacity, Config().baseBodyCapacity);
    // The side capsules' housings stay hidden until a disk upgrade reaches them.
    EXPECT_TRUE(tractor.crusherData.main.disksContainer->meshRenderer->Enabled());
    EXPECT_FALSE(tractor.crusherData.right.disksContainer->meshRenderer->Enabled());
    EXPECT_FALSE(tractor.crusherData.left.disksContainer->meshRenderer->Enabled());
}

TEST_F(TractorDataTest, TheFullSignalIsTheBodysFrameNotABoxOverTheTrunks) {
    Tractor::Tractor& tractor = MakeTractor();
    tractor.Init(nullptr);
    const Tractor::SignallingBox& box = *tractor.GetBody()->GetSignallingBox();
    // Without a material the count below would match renderers that have none, and the colour
    // check would have nothing to read.
    ASSERT_TRUE(box.material);
    EXPECT_EQ(box.GetSceneObject().GetComponentInChildren<Norix::MeshRenderer>(true), nullptr)
        << "the signalling box draws over the trunks";
    // The frame around the storage grid is drawn with the signal's material, at rest until the body is full.
    std::vector<Norix::MeshRenderer*> renderers;
    tractor.bodyPreferences.center->GetSceneObject().GetComponentsInChildren(renderers);
    // Materials are matched by pointer: a renderer with a lookalike copy does not count, as
    // changing the signal's colour would not reach it.
    const auto frame = std::count_if(
        renderers.begin(), renderers.end(),
        [&box](const Norix::MeshRenderer* r) { return r->GetMaterial() == box.material.Get(); });
    // Four is a minimum, so a frame built from more pieces still passes.
    EXPECT_GE(frame, 4);
    EXPECT_FALSE(box.IsSignalling());
    EXPECT_EQ(box.SignalShare(), 0.0f);
    EXPECT_NE(box.material->GetColor(), box.flashColor);
}

}  // namespace
}  // namespace TractorTest
