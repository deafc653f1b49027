// Coins flying across the HUD from a point of the screen (the shop, where trunks are paid for) to the coin
// counter, one picture per payment. The pictures are laid out in the HUD's template and reused, so nothing is
// made during play; when all of them are in the air a payment flies none.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

namespace Tractor::UI {

class CoinsFlight final : public Norix::Component {
public:
    // The coin pictures, inactive until they fly.
    std::vector<Norix::Ref<Norix::RectTransform>> coins;
    // Where they land: the counter's coin icon, which gives a little punch at each landing.
    Norix::Ref<Norix::RectTransform> target;
    // Seconds of one flight.
    float flightSeconds = 0.6f;

    // Sends a coin from `from` (screen pixels) to the target; false when there is no target or every coin
    // is in the air.
    bool Launch(Norix::Vec2 from);
    // Coins in the air now.
    std::size_t InFlight() const;

    // Fields in order: "coins", "target", "flightSeconds".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    Norix::RectTransform* FreeCoin() const;
    void Punch();

    Norix::Sequence punch;
};

}  // namespace Tractor::UI
