// The encoding of the save files: the UTF-16LE bytes of the text, each written as two upper-case hexadecimal
// digits ("abc" becomes "610062006300"). Decoding accepts digits of either case.
#pragma once

#include "framework/saveload/IEncryption.h"

namespace General::SaveLoad {

class BinaryEncryption final : public IEncryption {
public:
    std::vector<std::string>& Encode(std::vector<std::string>& lines) override;
    std::string Encode(const std::string& text) override;
    bool Decode(std::vector<std::string>& lines, std::vector<std::string>& output) override;
    bool Decode(const std::string& text, std::string& output) override;

private:
    // The text of hexadecimal `encoded`; throws std::invalid_argument for an odd length or a pair that is not
    // two hexadecimal digits.
    static std::string DecodeOrThrow(const std::string& encoded);
};

}  // namespace General::SaveLoad
