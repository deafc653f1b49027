// Parsing uses the classic locale so that a player's regional settings never change what a file means.
#include "framework/saveload/FieldText.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace General::SaveLoad {

namespace {

// Serialising a single-precision number through a JSON type whose number type is float yields the shortest
// text that reads back as the same float (0.1f gives "0.1").
using SinglePrecisionJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Returns a view into the caller's characters, not a copy, so it is valid only as long as they
// are. Text of nothing but blanks gives an empty view, which the parsers below reject.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Being noreturn, it lets parsers such as ToBool end with this call instead of a return value.
[[noreturn]] void Invalid(std::string_view text, std::string_view field, const char* expected) {
    throw std::invalid_argument("The text \"" + std::string(text) + "\" of field " + std::string(field) +
                                " is not " + expected + ".");
}

// `word` must be given in lower case, because only `text` is lowered: "TRUE" matches "true", but
// nothing matches "True".
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    }
    return true;
}

std::string NonFinite(double value) {
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

std::string FieldText::Of(bool value) {
    return value ? "true" : "false";
}

std::string FieldText::Of(std::int64_t value) {
    return std::to_string(value);
}

std::string FieldText::Of(float value) {
    // JSON has no form for NaN or infinity and the library would write null, so these values are
    // handled before the dump.
    if (!std::isfinite(value))
        return NonFinite(value);
    return SinglePrecisionJson(value).dump();
}

std::string FieldText::Of(double value) {
    if (!std::isfinite(value))
        return NonFinite(value);
    return nlohmann::json(value).dump();
}

bool FieldText::ToBool(std::string_view text, std::string_view field) {
    const std::string_view word = Trimmed(text);
    if (EqualsIgnoringCase(word, "true"))
        return true;
    if (EqualsIgnoringCase(word, "false"))
        return false;
    Invalid(text, field, "a boolean");
}

std::int64_t FieldText::ToInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                  std::string_view field) {
    std::string_view digits = Trimmed(text);
    // std::from_chars accepts a leading minus but no plus, so "+5" must lose its sign first.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses leftovers such as the "a" in "12a". The error code covers numbers too
    // large for 64 bits, and the last two tests apply the caller's inclusive range: with max 255,
    // 255 passes and 256 throws.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < min ||
        value > max)
        Invalid(text, field, "an integer in range");
    return value;
}

double FieldText::ToDouble(std::string_view text, std::string_view field) {
    const std::string_view number = Trimmed(text);
    // These words are matched with exact case and before the stream is used, as stream extraction
    // cannot be relied on to read them.
    if (number == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (number == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (number == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    std::istringstream stream{std::string(number)};
    // Fixes the decimal point as '.', whatever the global locale; under a comma locale "1.5" could
    // stop at the 1.
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    // The peek demands that the whole text was used: "1.5x" reads 1.5, leaves the x and is
    // refused.
    if (number.empty() || stream.fail() || stream.peek() != std::char_traits<char>::eof())
        Invalid(text, field, "a number");
    return value;
}

float FieldText::ToFloat(std::string_view text, std::string_view field) {
    const double value = ToDouble(text, field);
    // Converting a finite double beyond float's range is undefined, so 1e39 is refused here (the
    // limit is about 3.4e38). NaN and the infinities skip the test and convert as they are.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        Invalid(text, field, "a number in single-precision range");
    return static_cast<float>(value);
}

}  // namespace General::SaveLoad
