// One tab of the repair catalogue: its label and its upgrades in display order. A tab without upgrades is
// shown greyed out and cannot be selected.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "game/ui/repair/UpgradeSlotConfig.h"

namespace Tractor::UI::Repair {

struct UpgradeTabData {
    std::string name;
    std::vector<Norix::Ref<UpgradeSlotConfig>> upgradeConfigs;

    const std::string& Name() const { return name; }
    const std::vector<Norix::Ref<UpgradeSlotConfig>>& UpgradeConfigs() const { return upgradeConfigs; }

    // Fields in order: "name", "upgradeConfigs" (asset references).
    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "name", name);
        Norix::Field(visitor, "upgradeConfigs", upgradeConfigs);
    }
};

}  // namespace Tractor::UI::Repair
