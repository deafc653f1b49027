// PNG reading and writing for textures and screenshots. Image files are outside input: a damaged file is
// refused with a message, never trusted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Norix {

class PngCodec {
public:
    // The PNG bytes of `texture` (8-bit RGBA); empty when the texture is empty.
    static std::vector<std::uint8_t> Encode(const Texture& texture);
    // Decodes PNG bytes into `texture` (any channel layout becomes RGBA). On failure returns false, leaves
    // `texture` unchanged and sets `error`.
    static bool Decode(std::span<const std::uint8_t> bytes, Texture& texture, std::string* error = nullptr);

    // Writes `texture` to `path`; false with `error` set when it cannot.
    static bool WriteFile(const Texture& texture, const std::string& path, std::string* error = nullptr);
    static bool ReadFile(const std::string& path, Texture& texture, std::string* error = nullptr);

    // Images larger than this on either side are refused when decoding.
    static constexpr int kMaxSide = 4096;
};

}  // namespace Norix
