// The catalogue's check at load.
#include "game/ui/repair/UpgradeDataConfig.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Tractor::UI::Repair {

// Holds the tabs and weeds out upgrades that cannot be sold. This constructor and a reading
// VisitFields both end in Check, which removes bad entries from each tab and logs the reason. An
// emptied tab stays in the list, so the indices of the tabs after it do not shift.
UpgradeDataConfig::UpgradeDataConfig(std::vector<UpgradeTabData> tabs) : upgradeTabDatas(std::move(tabs)) {
    Check();
}

bool UpgradeDataConfig::OffersUpgrades() const {
    return std::any_of(upgradeTabDatas.begin(), upgradeTabDatas.end(),
                       [](const UpgradeTabData& tab) { return !tab.UpgradeConfigs().empty(); });
}

void UpgradeDataConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "upgradeTabDatas", upgradeTabDatas);
    // A visitor that is not reading leaves the lists as they are.
    if (visitor.IsReading())
        Check();
}

std::string UpgradeDataConfig::Where(const UpgradeTabData& tab) const {
    return "Upgrade catalogue \"" + Path() + "\", tab \"" + tab.Name() + "\"";
}

void UpgradeDataConfig::Check() {
    for (UpgradeTabData& tab : upgradeTabDatas) {
        // Returning true removes the entry. The missing-file case comes first because the lines
        // after it use the config.
        std::erase_if(tab.upgradeConfigs, [&](const Norix::Ref<UpgradeSlotConfig>& config) {
            if (!config) {
                Norix::Log::Warning(Where(tab) + ": an upgrade is missing; it is not offered.", this);
                return true;
            }
            const std::string problem = config->Problem();
            if (!problem.empty())
                Norix::Log::Warning(
                    Where(tab) + ": upgrade \"" + config->Path() + "\" is not offered: " + problem + ".",
                    this);
            return !problem.empty();
        });
        if (tab.UpgradeConfigs().empty())
            Norix::Log::Warning(Where(tab) + " offers no upgrades; it is shown greyed out.", this);
    }
    // Asked after the loop, so a catalogue that lost its last upgrade to the check counts as empty
    // too.
    if (!OffersUpgrades())
        Norix::Log::Error(
            "Upgrade catalogue \"" + Path() + "\" offers no upgrades; the repair screen shows none.", this);
}

}  // namespace Tractor::UI::Repair
