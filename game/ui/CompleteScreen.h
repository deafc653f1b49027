// The level completion screen: "LEVEL {0} COMPLETE" over slowly turning rays, the coins earned in the level,
// and a button that asks for the next level.
#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/state/ScreenBase.h"

namespace Tractor::UI {

class CompleteScreen final : public ScreenBase {
public:
    // Seconds of each half turn of the rays.
    static constexpr float kHalfTurnSeconds = 10.0f;

    // Raised on every click of the next-level button.
    Norix::Event<> NextLevelButtonClickedCallback;

    Norix::Ref<Norix::Button> nextLevelButton;
    Norix::Ref<Norix::TextLabel> completeText;
    Norix::Ref<Norix::Transform> raysTransform;
    // Optional: "+{0}", the coins earned in the level.
    Norix::Ref<Norix::TextLabel> coinsEarnedText;

    // Writes "LEVEL {0} COMPLETE" (just "LEVEL COMPLETE" when the number is not known), starts the rays
    // turning and wires the button.
    void Init(std::optional<int> levelIndex);
    void ShowCoinsEarned(int coins);

    // Fields in order: "nextLevelButton", "completeText", "raysTransform", "coinsEarnedText".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    // The rays turn a half turn and another, linearly, for as long as the screen exists.
    void GlowAnimation();

    Norix::Connection buttonClick;
    Norix::Sequence glow;
};

}  // namespace Tractor::UI
