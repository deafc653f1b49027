// The tutorial record's fields, in the order the saved JSON keeps them.
#include "game/tutorial/TutorialData.h"

void TutorialData::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "isGlobalTutorialComplete", isGlobalTutorialComplete);
    Norix::Field(visitor, "isTutorialComplete", isTutorialComplete);
    Norix::Field(visitor, "tutorialIndex", tutorialIndex);
}
