// Every level scene loads and holds what a level needs: enough trees and cacti, the tractor at its joystick,
// the shop, the completion pad (still locked) with the barrier and its tunnel, the repair station's volume,
// the screens' controller under its safe area.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "framework/registry/MC.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Level.h"
#include "game/stations/Blockage.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Tractor.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScreensController.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/StoppingWall.h"

namespace AppTest {
namespace {

class LevelScenes : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Norix::Log::SetEcho(false);
        Tractor::RegisterGameTypes();
        General::MC::ResetInstance();
    }
    void TearDown() override {
        General::MC::ResetInstance();
        Norix::Log::SetEcho(true);
    }
};

TEST_P(LevelScenes, HoldWhatALevelNeeds) {
    Norix::LogCapture logs;
    Norix::Engine engine;
    ASSERT_TRUE(engine.GetSubsystem<Norix::SceneManager>().LoadScene(GetParam()));
    EXPECT_EQ(logs.Count(Norix::LogLevel::Error), 0u);

    EXPECT_NE(engine.FindFirstComponent<Tractor::Level>(), nullptr);
    EXPECT_GE(engine.FindComponents<Tractor::DestructedByStepsObject>().size(), 20u);
    const Tractor::Tractor* tractor = engine.FindFirstComponent<Tractor::Tractor>();
    ASSERT_NE(tractor, nullptr);
    EXPECT_NE(tractor->joystick.Get(), nullptr);
    EXPECT_NE(engine.FindFirstComponent<Tractor::ShopLogic>(), nullptr);
    EXPECT_NE(engine.FindFirstComponent<Tractor::Blockage>(), nullptr);
    EXPECT_GE(engine.FindComponents<Tractor::StoppingWall>().size(), 5u);

    EXPECT_EQ(engine.FindFirstComponent<Tractor::CompleteTrigger>(), nullptr) << "locked at the start";
    const Tractor::CompleteTrigger* pad = engine.FindFirstComponent<Tractor::CompleteTrigger>(true);
    ASSERT_NE(pad, nullptr);
    const auto* volume = pad->GetSceneObject().GetComponent<Norix::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());

    const auto* screens = engine.FindFirstComponent<Tractor::UI::ScreensController>();
    ASSERT_NE(screens, nullptr);
    EXPECT_NE(screens->config.Get(), nullptr);
    ASSERT_NE(screens->parent.Get(), nullptr);
    EXPECT_NE(screens->parent->GetSceneObject().GetComponent<Tractor::UI::SafeArea>(), nullptr);
    EXPECT_EQ(screens->coinsSource.Get(),
              engine.FindFirstComponent<Tractor::ShopLogic>()->resourceAcceptPoint.Get())
        << "coins fly from where the shop takes the trunks";

    const Norix::Transform* repair = nullptr;
    for (Norix::SceneObject* root : engine.ActiveScene().RootObjects()) {
        if (root->Name() == "RepairStation")
            repair = &root->GetTransform();
    }
    ASSERT_NE(repair, nullptr);
    const auto* repairVolume = repair->GetSceneObject().GetComponent<Norix::BoxCollider>();
    ASSERT_NE(repairVolume, nullptr);
    EXPECT_TRUE(repairVolume->IsTrigger());
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelScenes, ::testing::Range(1, 16));

}  // namespace
}  // namespace AppTest
