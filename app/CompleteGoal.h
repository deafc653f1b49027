// Once the completion pad is unlocked: drive onto it and stop there. When the body came in standing still and
// nothing starts, back off and come again.
#pragma once

#include "app/BotGoal.h"

namespace Tractor {

class CompleteGoal final : public BotGoal {
public:
    // Game seconds on the pad without the completion starting.
    static constexpr double kPadPatience = 1.0;
    // Game seconds of a drive to the pad that gets no nearer.
    static constexpr double kDrivePatience = 20.0;
    // How far (world units) and how long (game seconds) the bot backs off before it comes again.
    static constexpr float kBackOffDistance = 8.0f;
    static constexpr double kBackOffSeconds = 1.0;

    const char* Name() const override { return "complete"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    void GiveUp(const BotView& view, const BotPlan& plan) override;
};

}  // namespace Tractor
