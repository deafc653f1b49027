// Strict parsing like the window options: whole positive numbers, no option without its value.
#include "app/HeadlessOptions.h"

#include <charconv>

namespace Tractor {

namespace {

constexpr int kMaxLevels = 1000000;

// On failure `value` is left untouched. from_chars stops at the first character that does not fit,
// so the end is compared too: "12x" would give 12 but is refused. A number too large for int is
// reported as a failure, and "-3" parses but falls below 1.
bool ParseCount(const std::string& text, int& value) {
    int parsed = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (failure != std::errc() || end != text.data() + text.size() || parsed < 1 || parsed > kMaxLevels)
        return false;
    value = parsed;
    return true;
}

}  // namespace

// Takes out the options it knows and leaves the others in `arguments`, in their order, for another
// parser. The list is replaced only on success; `options` may already hold values read before the
// one that failed. When an option is repeated, the last value stands.
bool HeadlessOptions::Extract(std::vector<std::string>& arguments, HeadlessOptions& options,
                              std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        // An unfamiliar option is no error here; it is passed on.
        if (option != "--levels" && option != "--data-dir") {
            rest.push_back(option);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value";
            return false;
        }
        // Stepping past the value keeps it from being read as an option of its own on the next
        // turn.
        const std::string& value = arguments[++i];
        if (option == "--data-dir") {
            if (value.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            options.dataDir = value;
        } else if (!ParseCount(value, options.levels)) {
            error = "--levels wants a whole number of levels above 0, not \"" + value + "\"";
            return false;
        }
    }
    arguments = std::move(rest);
    return true;
}

// The pieces join into one literal, so each line of the help needs its own line break.
const char* HeadlessOptions::Usage() {
    return "  --autoplay           the autoplay bot plays (in the window too); without a display it is the "
           "default\n"
           "  --levels N           stop after N completed levels (the windowless autoplay plays 15 by "
           "default)\n"
           "  --data-dir DIR       keep saves, analytics and the log in DIR instead of the user's data "
           "folder\n"
           "Without a window the game runs on a manual clock at 60 frames per second of game time, as fast\n"
           "as the machine allows, and prints a line for every completed level.\n";
}

}  // namespace Tractor
