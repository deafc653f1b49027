// The encoding that stores text unchanged.
#pragma once

#include "framework/saveload/IEncryption.h"

namespace General::SaveLoad {

// Passes text through untouched, so backends can treat plain storage like any other encoding; the
// array form of Encode returns the caller's own `lines`, not a copy.
class NoneEncryption final : public IEncryption {
public:
    std::vector<std::string>& Encode(std::vector<std::string>& lines) override { return lines; }
    std::string Encode(const std::string& text) override { return text; }
    bool Decode(std::vector<std::string>& lines, std::vector<std::string>& output) override;
    bool Decode(const std::string& text, std::string& output) override;
};

}  // namespace General::SaveLoad
