// The level's tuning asset: how the destructible objects' colliders are switched by distance.
#pragma once

#include "engine/scene/Asset.h"
#include "game/world/CollidersRefreshPreferences.h"

namespace Tractor {

class LevelPreferences final : public Norix::Asset {
public:
    CollidersRefreshPreferences collidersRefreshPreferences;

    // Fields in order: "collidersRefreshPreferences".
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor
