// The shop: go there once the body is full (or when nothing is left to fell) and stay until it is empty. A
// shop stops unloading when it has once found the body empty during a visit; a body that fills up again
// without leaving waits for nothing, so the bot drives out and comes in again, as a player would.
#pragma once

#include "app/BotGoal.h"

namespace Tractor {

class SellGoal final : public BotGoal {
public:
    // Game seconds of a drive to the shop that gets no nearer.
    static constexpr double kDrivePatience = 20.0;
    // Game seconds parked at the counter without a trunk leaving the body.
    static constexpr double kUnloadPatience = 5.0;
    // How far (world units) and how long (game seconds) the bot drives out before it comes again.
    static constexpr float kLeaveDistance = 6.0f;
    static constexpr double kLeaveSeconds = 1.5;

    const char* Name() const override { return "sell"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    void GiveUp(const BotView& view, const BotPlan& plan) override;
    void Reset() override { selling = false; }
    // Go to sell now, whether the body is full or not (until it is empty).
    void StartSelling() { selling = true; }

private:
    bool WantsToSell(const BotView& view);

    bool selling = false;
};

}  // namespace Tractor
