// What the game tells the page it runs in: its state ("loading", "running", "paused", "finished", "quit",
// "error"), which the page shows (its loading screen goes once the first frame is drawn), and a read-only hook,
// window.norix.snapshot(), that returns a copy of what the running program reports about itself (tests and the
// measurements read it; nothing on the page can change the game through it).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Norix {

class WebPage {
public:
    // The JSON object text the hook returns, made afresh at every call; the hook adds the storage's counters.
    using SnapshotSource = std::function<std::string()>;

    // Defines window.norix with the source (replacing an earlier one).
    static void Install(SnapshotSource source);
    // Tells the page (a "norix" event whose detail holds `state` and `message`).
    static void SetState(std::string_view state, std::string_view message = {});
    // The page's address after its "?", as the browser gives it (location.search).
    static std::string Search();
    // Loads the page again (the game restarts from what it saved).
    static void Reload();
    // Milliseconds since the page began to load (performance.now()).
    static double Now();

    // The source's text, for the hook (called from JavaScript).
    static const std::string& Snapshot();
};

}  // namespace Norix
