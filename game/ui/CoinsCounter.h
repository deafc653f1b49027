// The HUD's coin total as the player sees it: the first total (the level's starting coins) and any fall show
// at once; a rise counts up to the new total over a moment, so coins from the shop are seen adding up. The
// text is always a whole number in plain decimal digits, and the count ends on the total exactly.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"

namespace Tractor::UI {

class CoinsCounter {
public:
    // `label` shows the number; the count's tween is killed with `owner`; a rise takes `countSeconds`
    // (0 or less: shown at once).
    void Bind(Norix::Ref<Norix::TextLabel> label, const Norix::Object& owner, float countSeconds);
    // Shows `total`, counting up to it when it is above the number shown and not the first total.
    void CountTo(int total);
    // The number the label shows now.
    std::int64_t Shown() const { return shown; }

private:
    // Writes the label when the number changes, or `always`.
    void Show(std::int64_t number, bool always);
    void Step(float progress);

    Norix::Ref<Norix::TextLabel> label;
    const Norix::Object* owner = nullptr;
    float countSeconds = 0.0f;
    bool hasTotal = false;
    std::int64_t shown = 0;
    std::int64_t from = 0;
    std::int64_t target = 0;
    float progress = 0.0f;
    Norix::Tween count;
};

}  // namespace Tractor::UI
