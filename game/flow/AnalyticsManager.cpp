// The game's two analytics hooks over Norix::Analytics.
#include "game/flow/AnalyticsManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Analytics.h"
#include "framework/registry/MC.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/flow/LevelsController.h"

namespace Tractor {

// Passes level starts and completions on to the analytics client. OnEnable makes the scene object
// persistent, registers this component and connects the two handlers to the level controller's
// callbacks; from then on the callbacks drive the reporting. OnDisable drops the connections, and
// the next OnEnable makes them anew.
void AnalyticsManager::StartNewLevel(int levelNumber) {
    GetSceneObject().GetEngine().GetSubsystem<Norix::Analytics>().Client().LevelStarted(
        std::to_string(levelNumber));
}

void AnalyticsManager::LevelComplete(int levelNumber) {
    GetSceneObject().GetEngine().GetSubsystem<Norix::Analytics>().Client().LevelFinished(
        true, 0, std::to_string(levelNumber), {});
}

void AnalyticsManager::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "levelsController", levelsController);
}

void AnalyticsManager::OnEnable() {
    GetSceneObject().GetEngine().DontDestroyOnLoad(GetSceneObject());
    // Enabled again after a disable: already registered, so no second registration is attempted.
    Norix::Ref<AnalyticsManager> registered;
    General::MC::Instance().GetSingleComponent(this, registered);
    if (registered.Get() != this)
        General::MC::Instance().Add(this, General::SetMode::None);

    // Checked after registration, so without a controller the component is still registered but
    // receives no level events.
    if (General::NorixObjectExtension::LogIfNull(levelsController))
        return;
    // Each run appends two connections. OnDisable must empty the list in between, or a level would
    // be reported twice.
    levelsConnections.push_back(
        levelsController->StartNewLevelCallback.Connect(this, &AnalyticsManager::StartNewLevel));
    levelsConnections.push_back(
        levelsController->CurrentLevelCompleteCallback.Connect(this, &AnalyticsManager::LevelComplete));
}

void AnalyticsManager::OnDisable() {
    // Only the listening ends here; the registration stays, which is why OnEnable looks for it
    // first.
    levelsConnections.clear();
}

}  // namespace Tractor
