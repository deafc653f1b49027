// The state of the six tractor upgrades for the whole run: what the repair screen buys and the level applies.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/registry/ISingleComponent.h"
#include "game/upgrades/IGameView.h"
#include "game/upgrades/IUIView.h"
#include "game/upgrades/UpgradeData.h"

namespace Tractor {

class UpgradeModel final : public IUIView, public IGameView, public General::ISingleComponent {
public:
    // Raised by SetFromUI, after the purchase has been stored.
    Norix::Event<> UpgradedCallback;

    static constexpr std::string_view SawRing = "RING";
    static constexpr std::string_view SawTooth = "TOOTH";
    static constexpr std::string_view SawSize = "SIZE";
    static constexpr std::string_view SawSpin = "SPIN";
    static constexpr std::string_view WheelsSpeed = "SPEED";
    static constexpr std::string_view BodyCapacity = "CAPACITY";

    // Every upgrade at amount 1 and level 0.
    UpgradeModel();

    void SetFromGame(const GameUpgradesModel& gameUpgradesModel) override;
    GameUpgradesModel GetForGame() const override;
    void SetFromUI(std::string_view upgradedKey, std::uint32_t level, float value) override;
    int GetUpgradeLevelByKey(std::string_view key) const override;

private:
    // The entry of one of the six keys.
    const UpgradeData& Entry(std::string_view key) const;
    void Put(std::string_view key, UpgradeData data);

    std::map<std::string, UpgradeData, std::less<>> upgrades;
};

}  // namespace Tractor
