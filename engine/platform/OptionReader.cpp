// Values are taken strictly: a missing value and a value that is really the next option are both refused, so
// "--data-dir --autoplay" never makes a folder named "--autoplay".
#include "engine/platform/OptionReader.h"

#include <charconv>

namespace Norix {

// Value() moves `next_` on, so a taken value is skipped here: for "--frames 10 --headless" the
// index goes from 0 to 2. After a false return Option() must not be called, as the index is past
// the end.
bool OptionReader::Next() {
    index_ = next_++;
    return index_ < arguments_.size();
}

// On failure neither `value` nor the position changes.
bool OptionReader::Value(std::string& value, std::string& error) {
    if (next_ >= arguments_.size()) {
        error = Option() + " needs a value";
        return false;
    }
    const std::string& given = arguments_[next_];
    if (LooksLikeOption(given)) {
        error = Option() + " needs a value, not the option \"" + given + "\"";
        return false;
    }
    value = given;
    ++next_;
    return true;
}

bool OptionReader::Count(int min, int max, int& value, std::string_view what, std::string& error) {
    std::string text;
    if (!Value(text, error))
        return false;
    if (!ParseCount(text, min, max, value)) {
        error = Refusal(Option(), what, text);
        return false;
    }
    return true;
}

bool OptionReader::ParseCount(std::string_view text, int min, int max, int& value) {
    int parsed = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check refuses trailing text such as "10x", and from_chars itself refuses spaces, a
    // leading plus and numbers too big for an int. `value` is written only on success.
    if (failure != std::errc() || end != text.data() + text.size() || parsed < min || parsed > max)
        return false;
    value = parsed;
    return true;
}

// A single dash does not count, so "-5" is taken as a value and left to the range check.
bool OptionReader::LooksLikeOption(std::string_view text) {
    return text.starts_with("--") || text == "-h";
}

std::string OptionReader::Refusal(std::string_view option, std::string_view what, std::string_view text) {
    return std::string(option) + " wants " + std::string(what) + ", not \"" + std::string(text) + "\"";
}

}  // namespace Norix
