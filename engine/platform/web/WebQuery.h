// The flags of a page's address ("?autoplay&levels=1") as a command line: every flag an option
// ("--autoplay"), a value its own argument after it ("--levels", "1"), in the order given, so the
// application's own options and checks serve the page as they serve the desktop. The address is outside
// input: names and values are percent-decoded, malformed escapes kept as written, and what is not an option
// is left to the application's refusal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Norix {

class WebQuery {
public:
    // `search` as location.search gives it, with or without its leading "?"; "+" reads as a space. A flag
    // without a value, or with an empty one, is the option alone; empty parts and names are skipped.
    static std::vector<std::string> Arguments(std::string_view search);

    // Percent-decoding of one name or value.
    static std::string Decode(std::string_view text);
};

}  // namespace Norix
