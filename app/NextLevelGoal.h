// On the completion screen: look at it for a moment, then ask for the next level; ask again when the next level
// has not begun after a while.
#pragma once

#include <memory>

#include "app/BotGoal.h"

namespace Tractor {

class NextLevelGoal final : public BotGoal {
public:
    // Game seconds the bot looks at the completion screen before it presses "next level".
    static constexpr double kLookSeconds = 1.0;
    // Game seconds after a press without the next level beginning before it presses again.
    static constexpr double kPatience = 5.0;

    const char* Name() const override { return "next level"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    void GiveUp(const BotView& view, const BotPlan& plan) override;

private:
    void Press(StateMachine& hub);

    std::weak_ptr<StateMachine> shownBy;  // the hub whose completion screen is up
    double shownAt = 0.0;
    int presses = 0;
};

}  // namespace Tractor
