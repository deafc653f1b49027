// Splits on "&", then on the first "=".
#include "engine/platform/web/WebQuery.h"

#include <charconv>

namespace Norix {

namespace {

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

WebQuery::WebQuery(std::string_view search) {
    if (!search.empty() && search.front() == '?')
        search.remove_prefix(1);
    while (!search.empty()) {
        const std::size_t end = search.find('&');
        const std::string_view pair = search.substr(0, end);
        search = end == std::string_view::npos ? std::string_view() : search.substr(end + 1);
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        const std::string name = Decode(pair.substr(0, equals));
        if (!name.empty())
            flags_[name] = equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
    }
}

bool WebQuery::Has(std::string_view name) const {
    return flags_.find(name) != flags_.end();
}

std::optional<std::string> WebQuery::Value(std::string_view name) const {
    const auto found = flags_.find(name);
    if (found == flags_.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> WebQuery::Integer(std::string_view name, int minimum, int maximum) const {
    const auto text = Value(name);
    if (!text || text->empty())
        return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::string WebQuery::Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const int high = c == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            decoded.push_back(c == '+' ? ' ' : c);
        }
    }
    return decoded;
}

}  // namespace Norix
