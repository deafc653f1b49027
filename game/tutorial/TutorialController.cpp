// A part may meet its goal inside its own Run (a shop part whose coins already suffice): the controller
// listens before running a part, and hands out the indicator only to a part that is still running.
#include "game/tutorial/TutorialController.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/saveload/SLComponent.h"
#include "game/tutorial/TutorialRepair.h"

namespace Tractor::Tutorial {

// Steps through a list of parts: RunTutorialPart starts one and its completion signal calls
// NextTutorial. Start decides from the saved record whether to run at all; indexTutorial and
// cacheTutorialIndex then carry the progress that SaveTutorialData writes. A part that completes
// inside its Run makes these calls nest, so state is set before a part runs and checked again
// after it.
void TutorialController::Start() {
    const std::int32_t start = LoadSaveAndHandleIndex();
    indexTutorial = start;
    if (start >= 0)
        RunTutorialPart();
}

std::int32_t TutorialController::LoadSaveAndHandleIndex() {
    if (tutorials.empty()) {
        Norix::Log::Warning(
            "TutorialController has no tutorial parts; nothing runs and the saved tutorial is kept.", this);
        return -1;
    }
    TutorialData data;
    if (General::SLComponent::Instance().TryLoad(data)) {
        if (data.isGlobalTutorialComplete)
            return -1;
        if (data.isTutorialComplete) {
            // The list is cut to one part before the repair check below, so a replay does not
            // switch off the repair stations of later parts.
            isComplete = true;
            tutorials = {tutorials.front()};
        } else {
            cacheTutorialIndex = ResumePosition(data.tutorialIndex);
        }
    }
    CheckRepairActivity(0);
    return 0;
}

std::int32_t TutorialController::ResumePosition(std::int32_t savedIndex) const {
    const auto count = static_cast<std::int32_t>(tutorials.size());
    if (savedIndex >= 0 && savedIndex < count)
        return savedIndex;
    Norix::Log::Warning("Saved tutorial position " + std::to_string(savedIndex) + " is outside the " +
                            std::to_string(count) + " parts; the tutorial starts from its first part.",
                        this);
    return -1;
}

void TutorialController::CheckRepairActivity(std::int32_t index) {
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < tutorials.size(); ++i) {
        // A null entry fails the cast and is passed over.
        if (auto* repair = dynamic_cast<TutorialRepair*>(tutorials[i].Get()))
            repair->DisableRepairLogic();
    }
}

void TutorialController::RunTutorialPart() {
    if (indexTutorial >= static_cast<std::int32_t>(tutorials.size())) {
        isComplete = true;
        currentTutorial = nullptr;
        partCompleteConnection.Disconnect();
        SaveTutorialData();
        // Reset only after the save, which needs the end position. At -1 a later pause or quit no
        // longer writes a record.
        indexTutorial = -1;
        Norix::Destroy(&GetSceneObject());
        return;
    }
    TutorialPartBase* part = tutorials[static_cast<std::size_t>(indexTutorial)].Get();
    if (!part) {
        Norix::Log::Warning("Tutorial part " + std::to_string(indexTutorial) + " is missing; it is skipped.",
                            this);
        NextTutorial();
        return;
    }
    // Set before Run: a part that completes at once moves currentTutorial on, to the next part or
    // to null, and the test below then skips the indicator.
    currentTutorial = part;
    partCompleteConnection = part->TutorialPartComplete.Connect(this, &TutorialController::NextTutorial);
    part->Run();
    if (currentTutorial.Get() == part)
        part->InitIndicator(indicator.Get());
}

void TutorialController::NextTutorial() {
    // With a saved position of 3 the order is 0, 3, 4 and so on, as the cache is used once. A
    // saved 0 counts as no cache, so part 1 follows part 0.
    if (cacheTutorialIndex > 0) {
        indexTutorial = cacheTutorialIndex;
        cacheTutorialIndex = -1;
    } else {
        indexTutorial += 1;
    }
    RunTutorialPart();
}

void TutorialController::SaveTutorialData() {
    std::int32_t position = indexTutorial;
    // While the first part replays, the record must keep the position already reached: a pause in
    // part 0 with 3 cached saves 3, not 0. The cache stays set, so NextTutorial still goes to 3.
    if (cacheTutorialIndex > 0) {
        position = cacheTutorialIndex;
        indexTutorial = cacheTutorialIndex;
    }
    TutorialData data(isLastTutorial, isComplete, position);
    General::SLComponent::Instance().TrySave(data);
}

void TutorialController::OnApplicationPause(bool paused) {
    if (paused && IsRunning())
        SaveTutorialData();
}

void TutorialController::OnApplicationQuit() {
    if (IsRunning())
        SaveTutorialData();
}

void TutorialController::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "tutorials", tutorials);
    Norix::Field(visitor, "indicator", indicator);
    Norix::Field(visitor, "isLastTutorial", isLastTutorial);
}

}  // namespace Tractor::Tutorial
