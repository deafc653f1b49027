// Field order here is the key order of the asset's data file.
#include "game/state/GameSounds.h"

namespace Tractor {

void GameSounds::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "hit", hit);
    Norix::Field(visitor, "stageFall", stageFall);
    Norix::Field(visitor, "pickup", pickup);
    Norix::Field(visitor, "sale", sale);
    Norix::Field(visitor, "upgrade", upgrade);
    Norix::Field(visitor, "completion", completion);
    Norix::Field(visitor, "explosion", explosion);
    Norix::Field(visitor, "tap", tap);
    Norix::Field(visitor, "music", music);
    Norix::Field(visitor, "musicFadeSeconds", musicFadeSeconds);
}

}  // namespace Tractor
