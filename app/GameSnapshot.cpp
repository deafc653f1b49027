// Reads only: every value comes from a getter or public field that the HUD or the bot reads too.
#include "app/GameSnapshot.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/registry/MC.h"
#include "game/flow/LevelsController.h"
#include "game/state/StateMachine.h"
#include "game/tractor/Tractor.h"
#include "game/ui/PauseButton.h"
#include "game/world/DestructedByStepsObject.h"

namespace Tractor {

// Keys keep the order in which they are added. Each block adds its keys only when its object is
// found, while "stages" is present in every snapshot, as an empty array when there are no such
// objects.
nlohmann::ordered_json GameSnapshot::Take(Norix::Engine& engine) const {
    nlohmann::ordered_json game = nlohmann::ordered_json::object();
    if (const LevelsController* levels = engine.FindFirstComponent<LevelsController>()) {
        game["level"] = levels->CurrentLevelIndex();
        game["levelStage"] = static_cast<int>(levels->LevelStage());
    }
    std::shared_ptr<StateMachine> hub;
    // State and coins come from the same hub, so they appear together or not at all. The state
    // goes out as the enum's number: renumbering the enum changes what a reader of the snapshot
    // sees.
    if (General::MC::Instance().GetSingleComponent(this, hub) && hub) {
        game["gameState"] = static_cast<int>(hub->CurrentGameState());
        game["coins"] = hub->CurrentCoinsAmount();
    }
    if (const Tractor* tractor = engine.FindFirstComponent<Tractor>()) {
        const Norix::Vec3 at = tractor->GetTransform().Position();
        game["tractor"] = {{"x", at.x}, {"y", at.y}, {"z", at.z}};
        game["bodyCount"] = tractor->ContainedResourcesNumber();
    }
    if (const auto* pause = engine.FindFirstComponent<UI::PauseButton>()) {
        const auto* rect = pause->GetSceneObject().GetComponent<Norix::RectTransform>();
        // A hidden button is left out like a missing one, so a reader never gets a position where
        // there is nothing to press.
        if (rect && pause->GetSceneObject().ActiveInHierarchy()) {
            const Norix::Vec2 centre = rect->WorldCenter();
            game["pauseButton"] = {{"x", centre.x}, {"y", centre.y}};
        }
    }
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    // An entry is a bare stage number; only its index tells which object it belongs to.
    for (const DestructedByStepsObject* object : engine.FindComponents<DestructedByStepsObject>(true))
        stages.push_back(object->currentStep);
    game["stages"] = std::move(stages);
    return game;
}

}  // namespace Tractor
