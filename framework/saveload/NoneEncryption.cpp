// Decoding unencoded text always succeeds with the text itself.
#include "framework/saveload/NoneEncryption.h"

namespace General::SaveLoad {

bool NoneEncryption::Decode(std::vector<std::string>& lines, std::vector<std::string>& output) {
    if (&output != &lines)
        output = lines;
    return true;
}

bool NoneEncryption::Decode(const std::string& text, std::string& output) {
    output = text;
    return true;
}

}  // namespace General::SaveLoad
