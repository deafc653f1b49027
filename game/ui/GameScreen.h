// The HUD: the coin total, the level's progress bar, the body's fill bar with its count over its capacity, a
// flash when the body fills up and a badge that pulses for as long as it stays full, a flash when the
// completion pad is unlocked; coins fly in from the shop.
// It shows only what the level's hub announces after Init (the level announces its starting values once).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/state/ScreenBase.h"
#include "game/state/StateMachine.h"
#include "game/ui/CoinsCounter.h"
#include "game/ui/CoinsFlight.h"

namespace Tractor::UI {

class GameScreen final : public ScreenBase {
public:
    // Seconds of one indicator flash (IndicatorAnimation).
    static constexpr float kFlashSeconds = 1.35f;
    // The full badge's pulse: the scale it swells to and the seconds of one swell.
    static constexpr float kBadgePulseScale = 1.15f;
    static constexpr float kBadgePulseSeconds = 0.35f;

    Norix::Ref<Norix::TextLabel> coinsText;
    Norix::Ref<Norix::Image> levelProgressFill;
    Norix::Ref<Norix::Image> capacityProgressFill;
    // "{0}/{1}": the trunks in the body over its capacity.
    Norix::Ref<Norix::TextLabel> capacityText;
    // Inactive except while they flash.
    Norix::Ref<Norix::Image> fullIndicator;
    Norix::Ref<Norix::Image> newLevelIndicator;
    // Optional: "LEVEL {0}" beside the progress bar.
    Norix::Ref<Norix::TextLabel> levelText;
    // Optional: coins flying from the shop to the counter.
    Norix::Ref<CoinsFlight> coinsFlight;
    // Seconds the counter takes to count up to a higher total.
    float coinsCountSeconds = 0.5f;
    // Optional: shown, pulsing, while the body is full; inactive otherwise.
    Norix::Ref<Norix::Image> fullBadge;

    // Binds the HUD to the level's hub: coins, body count, body capacity, level progress, level unlocked.
    void Init(std::shared_ptr<StateMachine> stateMachine);
    // The point in the world the coins of a sale fly from (the shop's counter); unset, none fly.
    void SetCoinsSource(Norix::Ref<Norix::Transform> source);
    // Writes "LEVEL {0}" into levelText.
    void ShowLevelNumber(int levelIndex);
    // Coins earned since Init, the level's starting total not counted.
    int CoinsEarned() const;

    void ChangeCoinsNumber(int number);
    void ChangeBodyResources(int number);
    void ChangeBodyCapacity(int capacity);
    void ChangeLevelProgress(float progress);
    void NewLevelUnlockedIndicator();

    // Fields in order: "coinsText", "levelProgressFill", "capacityProgressFill", "capacityText",
    // "fullIndicator", "newLevelIndicator", "levelText", "coinsFlight", "coinsCountSeconds", "fullBadge".
    void VisitFields(Norix::FieldVisitor& visitor) override;
    // Stops listening to the hub (this includes the HUD's destruction).
    void OnDisable() override;

private:
    void UpdateCapacityProgress();
    void CheckFullCapacity(float percent);
    // Shows the full badge and starts its pulse, or stops it and hides the badge.
    void ShowFullBadge(bool full);
    // Pops the image up and fades it out again; a new flash of an image replaces the one it still plays.
    void IndicatorAnimation(Norix::Image& image);
    void HandleCoinsEarned(int amount);
    void LaunchCoin();

    std::int32_t cacheCapacity = 0;
    std::int32_t currentResourcesAmount = 0;
    bool isFull = false;
    std::shared_ptr<StateMachine> stateMachine;

    std::vector<Norix::Connection> connections;
    CoinsCounter coinsCounter;
    Norix::Ref<Norix::Transform> coinsSource;
    bool startingCoinsHeard = false;
    std::int64_t coinsEarned = 0;
    Norix::Sequence fullFlash;
    Norix::Sequence newLevelFlash;
    Norix::Tween fullBadgePulse;
};

}  // namespace Tractor::UI
