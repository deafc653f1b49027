// Placing an arrow: the one way every part puts its arrows up.
#include "game/tutorial/TutorialArrowConfig.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/tutorial/MakeFromTemplate.h"
#include "game/tutorial/TutorialArrow.h"

namespace Tractor::Tutorial {

// Turns the configured template into a placed, moving arrow, or gives null at the first step that
// fails. With the default offset a target at (2, 0, 5) gets its arrow at (2, 4, 5).
TutorialArrow* TutorialArrowConfig::PlaceArrow(Norix::Transform& parent,
                                               const Norix::Transform& target) const {
    if (!arrowTemplate) {
        Norix::Log::Warning("TutorialArrowConfig " + Path() + " has no arrow template; no arrow is shown.");
        return nullptr;
    }
    TutorialArrow* arrow =
        MakeFromTemplate<TutorialArrow>(*arrowTemplate, &parent, target.Position() + offset);
    if (!arrow)
        return nullptr;
    // The bobbing takes its start from the current position, so it may begin only once the arrow
    // is placed.
    arrow->StartHesitation();
    return arrow;
}

void TutorialArrowConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "arrowTemplate", arrowTemplate);
    Norix::Field(visitor, "offset", offset);
}

}  // namespace Tractor::Tutorial
