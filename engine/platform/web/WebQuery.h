// The flags of a page's address ("?autoplay&levels=1"): names with optional values, percent-decoded. The
// address is outside input: malformed escapes are kept as written and numbers are checked against a range.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Norix {

class WebQuery {
public:
    // `search` as location.search gives it, with or without its leading "?". A name given twice keeps its
    // last value; "+" reads as a space.
    explicit WebQuery(std::string_view search);

    // Whether the flag is there, with or without a value.
    bool Has(std::string_view name) const;
    // The flag's value (empty for a bare flag), or nothing when it is absent.
    std::optional<std::string> Value(std::string_view name) const;
    // The flag's whole-number value when it lies within [minimum, maximum]; nothing when it is absent, not a
    // number or out of range.
    std::optional<int> Integer(std::string_view name, int minimum, int maximum) const;

    // Percent-decoding of one name or value.
    static std::string Decode(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> flags_;
};

}  // namespace Norix
