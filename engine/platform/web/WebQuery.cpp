// Splits on "&", then on the first "=".
#include "engine/platform/web/WebQuery.h"

namespace Norix {

namespace {

// Turns an address's query into option arguments: Arguments cuts the text into pairs and passes
// each name and value to Decode, which uses HexDigit for escapes. Cutting comes before decoding,
// so an escaped "&" or "=" stays part of its value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::string> WebQuery::Arguments(std::string_view search) {
    if (!search.empty() && search.front() == '?')
        search.remove_prefix(1);
    std::vector<std::string> arguments;
    while (!search.empty()) {
        const std::size_t end = search.find('&');
        const std::string_view pair = search.substr(0, end);
        search = end == std::string_view::npos ? std::string_view() : search.substr(end + 1);
        const std::size_t equals = pair.find('=');
        const std::string name = Decode(pair.substr(0, equals));
        if (name.empty())
            continue;
        arguments.push_back("--" + name);
        // Only the first "=" separates, so "a=b=c" gives "--a" and "b=c".
        if (equals != std::string_view::npos && equals + 1 < pair.size())
            arguments.push_back(Decode(pair.substr(equals + 1)));
    }
    return arguments;
}

std::string WebQuery::Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text; -1 marks a failed escape.
        const int high = c == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, an "A".
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            // In "%4G" only the "%" is copied here, and the next rounds copy the rest. "%2B" never
            // gets here, so it stays a plus.
            decoded.push_back(c == '+' ? ' ' : c);
        }
    }
    return decoded;
}

}  // namespace Norix
