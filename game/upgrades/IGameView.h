// The running level's view of the upgrade model: the whole state as one record.
#pragma once

#include "game/state/GameUpgradesModel.h"

namespace Tractor {

class IGameView {
public:
    virtual ~IGameView() = default;

    // Replaces the six upgrades' levels and amounts from the record; announces nothing.
    virtual void SetFromGame(const GameUpgradesModel& gameUpgradesModel) = 0;
    // The record of the six upgrades with the factors derived from them.
    virtual GameUpgradesModel GetForGame() const = 0;
};

}  // namespace Tractor
