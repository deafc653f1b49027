// The felling lesson: arrows over the target trees until each is felled, and a count of trunks the body must
// hold at once. The two goals may be met in either order; the part completes on the second.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialArrowConfig.h"
#include "game/tutorial/TutorialPartBase.h"

namespace Tractor {
class DestructedByStepsObject;
}

namespace Tractor::Tutorial {

class TutorialFelling : public TutorialPartBase {
public:
    // Set in the level data: the trees to fell, the trunks to hold at once, the arrows' look.
    std::vector<Norix::Ref<DestructedByStepsObject>> targetObjects;
    std::int32_t targetPickUpResourcesAmount = 0;
    Norix::Ref<TutorialArrowConfig> arrowConfig;

    // The targets still waited for, in the level data's order, each with its arrow.
    std::vector<std::pair<Norix::Ref<DestructedByStepsObject>, Norix::Ref<TutorialArrow>>> tutorialArrows;
    std::shared_ptr<StateMachine> stateMachine;
    bool isFellingComplete = false;
    bool isPickUpComplete = false;

    // Puts an arrow over every standing, active target and starts counting the body's trunks. Targets that
    // are inactive or already felled are not waited for; a part with nothing to wait for completes at once.
    void Run() override;
    // The indicator points at the first target waited for, for the whole part.
    void InitIndicator(TutorialIndicator* given) override;

    // While running: a target felled without telling (its stage restored as felled, or destroyed) counts as
    // felled.
    void Update() override;
    void Awake() override;
    void OnDestroy() override;

    // Fields in order: "targetObjects", "targetPickUpResourcesAmount", "arrowConfig".
    void VisitFields(Norix::FieldVisitor& visitor) override;

protected:
    void Complete() override;

private:
    void PlaceArrows();
    void HandleDestructedCallback(DestructedByStepsObject& target);
    void HandleContainedResourceCallback(int number);
    // Takes the entry's arrow down and the entry out; then checks the goals.
    void MarkFelled(std::size_t entry);
    void CheckGoals();

    Norix::Connection pickUpConnection;
};

}  // namespace Tractor::Tutorial
