// The count runs on a progress from 0 to 1 rather than on the number itself, so totals beyond a float's
// exact range still count in whole coins and end on the total.
#include "game/ui/CoinsCounter.h"

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Tractor::UI {

void CoinsCounter::Bind(Norix::Ref<Norix::TextLabel> text, const Norix::Object& link, float seconds) {
    label = std::move(text);
    owner = &link;
    countSeconds = seconds;
}

void CoinsCounter::CountTo(int total) {
    count.Kill();
    target = total;
    if (!hasTotal || target <= shown || countSeconds <= 0.0f || !owner) {
        hasTotal = true;
        Show(target, true);
        return;
    }
    from = shown;
    progress = 0.0f;
    count = Norix::Tweens::To([this] { return progress; }, [this](const float& value) { Step(value); }, 1.0f,
                              countSeconds);
    count.SetEase(Norix::Ease::OutQuad).SetLink(*owner);
}

void CoinsCounter::Step(float value) {
    progress = value;
    const double span = static_cast<double>(target - from);
    Show(from + static_cast<std::int64_t>(std::llround(span * static_cast<double>(value))), false);
}

void CoinsCounter::Show(std::int64_t number, bool always) {
    if (number == shown && !always)
        return;
    shown = number;
    if (label)
        label->SetText(std::to_string(number));
}

}  // namespace Tractor::UI
