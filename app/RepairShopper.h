// The autoplay at the repair station, using the repair screen as a player does: it drives in once its coins
// reach the cheapest price it saw there last time, looks through the tabs, buys the cheapest upgrade it can
// afford by tapping its buy button, looks again, and closes the screen with its close button when nothing
// more is affordable.
#pragma once

#include <limits>

#include "app/UiTapper.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Norix {
class RectTransform;
}

namespace Tractor {

namespace UI {
class RepairScreen;
}

class RepairShopper {
public:
    // Seconds the bot looks at a newly opened screen before its first tap (it slides in for half a second).
    static constexpr double kLookSeconds = 0.8;
    // Seconds between two looks at the screen, so the slots have changed after each tap.
    static constexpr double kStepSeconds = 0.1;
    // Seconds before the bot tries again after a visit that opened no screen.
    static constexpr double kRetrySeconds = 30.0;

    // False: the bot never drives in to buy, and closes a screen it finds open (tractor --no-upgrades).
    bool buysUpgrades = true;

    // Whether a visit is worth the drive now: the coins reach the cheapest price seen at the last visit (any
    // coins before the first one).
    bool WantsToVisit(int coins, double now) const;
    // The bot stood in the station and no screen opened: no new visit for a while.
    void VisitFailed(double now);
    // One frame with `screen` open; taps through `tapper`.
    void Shop(UI::RepairScreen& screen, UiTapper& tapper, double now);

private:
    // What the bot saw on the screen so far in this look round the tabs.
    struct Look {
        int tab = 0;       // the next of the selectable tabs to look at
        int tries = 0;     // taps on that tab that did not select it yet
        int bestTab = -1;  // the cheapest affordable upgrade: its tab's catalogue index, its slot, its price
        int bestSlot = -1;
        int bestPrice = std::numeric_limits<int>::max();
        int cheapest = std::numeric_limits<int>::max();  // the cheapest price shown, affordable or not
    };

    // Looks at the next tab (tapping it first when it is not the selected one); false once every tab is seen.
    bool LookAtNextTab(UI::RepairScreen& screen, UiTapper& tapper);
    // Buys what the look found, or closes the screen; then looks again.
    void Act(UI::RepairScreen& screen, UiTapper& tapper);
    // Taps the rect of `onObject`'s scene object; false when there is none or the tapper refuses.
    static bool TapObject(UiTapper& tapper, const Norix::Component* onObject);

    Norix::Ref<UI::RepairScreen> shopping;
    double openedAt = 0.0;
    double nextStepAt = 0.0;
    Look look;
    int cheapestSeen = 1;
    double retryAt = 0.0;
};

}  // namespace Tractor
