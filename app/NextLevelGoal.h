// On the completion screen: look at it for a moment, then tap its "next level" button as a finger would; tap
// again when the next level has not begun after a while.
#pragma once

#include <memory>

#include "app/BotGoal.h"

namespace Tractor {

class NextLevelGoal final : public BotGoal {
public:
    // Game seconds the bot looks at the completion screen before it taps "next level".
    static constexpr double kLookSeconds = 1.0;
    // Game seconds after a tap without the next level beginning before it taps again.
    static constexpr double kPatience = 5.0;

    const char* Name() const override { return "next level"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    void GiveUp(const BotView& view, const BotPlan& plan) override;

private:
    // Taps the completion screen's button; false when there is none to tap yet.
    bool Tap(const BotView& view);

    std::weak_ptr<StateMachine> shownBy;  // the hub whose completion screen is up
    double shownAt = 0.0;
    int taps = 0;
    bool tapDue = false;
};

}  // namespace Tractor
