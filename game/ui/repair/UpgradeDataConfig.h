// The repair catalogue: the tabs of the upgrade shop in display order. Read once from the data; upgrades that
// cannot be offered (an unknown key, a negative price, a bad amount, a missing file) are left out with a
// warning naming the file, so the shop never sells what the upgrade model cannot hold.
#pragma once

#include <vector>

#include "engine/scene/Asset.h"
#include "game/ui/repair/UpgradeTabData.h"

namespace Tractor::UI::Repair {

class UpgradeDataConfig final : public Norix::Asset {
public:
    UpgradeDataConfig() = default;
    // A catalogue made in code, checked as one read from a file is.
    explicit UpgradeDataConfig(std::vector<UpgradeTabData> upgradeTabDatas);

    // The tabs, each holding only the upgrades that can be offered.
    const std::vector<UpgradeTabData>& UpgradeTabDatas() const { return upgradeTabDatas; }
    // Whether some tab offers at least one upgrade.
    bool OffersUpgrades() const;

    // Fields in order: "upgradeTabDatas". Reading checks the catalogue (see the class comment); a tab left
    // without upgrades is reported and shown greyed out, a catalogue without any is an error.
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    // Drops what cannot be offered and reports it.
    void Check();
    std::string Where(const UpgradeTabData& tab) const;

    // "Datas" is the name the catalogue files use; keep it.
    std::vector<UpgradeTabData> upgradeTabDatas;
};

}  // namespace Tractor::UI::Repair
