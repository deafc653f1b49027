// Runs a level's tutorial parts one after another and remembers across launches how far the player came, in
// "tdconfig.slsy". Every start begins with the first part; a saved position is resumed after it. A finished
// tutorial replays only its first part; a globally finished one runs nothing. The record is written on a
// pause, on quitting and when the sequence ends, after which the controller removes its scene object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialIndicator.h"
#include "game/tutorial/TutorialPartBase.h"

namespace Tractor::Tutorial {

class TutorialController : public Norix::Component {
public:
    // Set in the level data: the parts in running order, the level's indicator, and whether every record
    // this controller saves marks the tutorial finished in every level.
    std::vector<Norix::Ref<TutorialPartBase>> tutorials;
    Norix::Ref<TutorialIndicator> indicator;
    bool isLastTutorial = false;

    Norix::Ref<TutorialPartBase> currentTutorial;
    // The position of the part running now; -1 while nothing runs (before the first frame, or idle).
    std::int32_t indexTutorial = -1;
    bool isComplete = false;
    // The saved position to resume at after the first part; -1 when there is none.
    std::int32_t cacheTutorialIndex = -1;

    // Reads the record and runs the first part, unless the tutorial is over everywhere.
    void Start() override;
    // A pause (not a resume) and quitting save the position of the part running.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Fields in order: "tutorials", "indicator", "isLastTutorial".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    // The position to start at (0), or -1 when nothing is to run.
    std::int32_t LoadSaveAndHandleIndex();
    // The saved position to resume at, or -1 for one outside the list (with a warning).
    std::int32_t ResumePosition(std::int32_t savedIndex) const;
    // Switches off the repair stations of the repair parts after `index`, until their part runs.
    void CheckRepairActivity(std::int32_t index);
    void RunTutorialPart();
    void NextTutorial();
    void SaveTutorialData();
    bool IsRunning() const { return indexTutorial >= 0; }

    Norix::Connection partCompleteConnection;
};

}  // namespace Tractor::Tutorial
