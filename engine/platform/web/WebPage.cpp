// The hook calls back into the program through an exported function; the text it returns stays valid until the
// next call.
#include "engine/platform/web/WebPage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace Norix {

namespace {

// Keeps one snapshot source for the whole program and bridges it to the page's JavaScript. Install
// stores the source and defines the hook; a call to the hook then runs NorixWebSnapshot, Snapshot
// and the source in turn, and parses the text. The other functions are thin calls into the
// browser.
WebPage::SnapshotSource& Source() {
    static WebPage::SnapshotSource source;
    return source;
}

EM_JS(void, norix_page_install, (), {
    var snapshot = function() {
        var report = JSON.parse(UTF8ToString(_NorixWebSnapshot()));
        // Without mounted storage the empty object leaves these fields undefined instead of
        // throwing.
        var storage = Module.norixStorage || {};
        report.storage = {
            state : storage.state,
            pending : storage.pending,
            kept : storage.kept,
            failed : storage.failed,
            lastError : storage.lastError
        };
        return report;
    };
    window.norix = Object.freeze({snapshot : snapshot});
});

EM_JS(void, norix_page_state, (const char* state, const char* message), {
    var detail = {state : UTF8ToString(state), message : UTF8ToString(message)};
    window.dispatchEvent(new CustomEvent("norix", {detail : detail}));
});

EM_JS(char*, norix_page_search, (), { return allocateUTF8(location.search); });

EM_JS(void, norix_page_reload, (), { location.reload(); });

}  // namespace

void WebPage::Install(SnapshotSource source) {
    Source() = std::move(source);
    norix_page_install();
}

void WebPage::SetState(std::string_view state, std::string_view message) {
    // The views need not end in a null, so they are copied into strings that live until the call
    // returns; the script makes its own copies before dispatching.
    norix_page_state(std::string(state).c_str(), std::string(message).c_str());
}

std::string WebPage::Search() {
    // allocateUTF8 takes the text from malloc, so it is released with free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> text(norix_page_search(), &std::free);
    return text ? text.get() : "";
}

void WebPage::Reload() {
    norix_page_reload();
}

double WebPage::Now() {
    return emscripten_get_now();
}

const std::string& WebPage::Snapshot() {
    static std::string text;
    // With no source installed, the hook still gets JSON it can parse.
    text = Source() ? Source()() : "{}";
    return text;
}

}  // namespace Norix

extern "C" EMSCRIPTEN_KEEPALIVE const char* NorixWebSnapshot() {
    return Norix::WebPage::Snapshot().c_str();
}
