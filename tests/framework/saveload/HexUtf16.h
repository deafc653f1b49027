// An independent reader and writer of the save files' text form, written apart from the code under test:
// hexadecimal digits, two per byte, of the UTF-16LE bytes of the text.
#pragma once

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace SaveLoadTest {

inline int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    throw std::invalid_argument(std::string("not a hexadecimal digit: ") + c);
}

inline void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Hexadecimal of UTF-16LE to UTF-8; throws on anything malformed (test input is always well formed).
inline std::string DecodeHexUtf16(const std::string& hex) {
    if (hex.size() % 4 != 0)
        throw std::invalid_argument("not a whole number of 16-bit units");
    std::string text;
    for (std::size_t i = 0; i < hex.size(); i += 4) {
        const std::uint32_t low = HexValue(hex[i]) * 16 + HexValue(hex[i + 1]);
        const std::uint32_t high = HexValue(hex[i + 2]) * 16 + HexValue(hex[i + 3]);
        std::uint32_t unit = low | (high << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            i += 4;
            const std::uint32_t nextLow = HexValue(hex.at(i)) * 16 + HexValue(hex.at(i + 1));
            const std::uint32_t nextHigh = HexValue(hex.at(i + 2)) * 16 + HexValue(hex.at(i + 3));
            unit = 0x10000 + ((unit - 0xD800) << 10) + ((nextLow | (nextHigh << 8)) - 0xDC00);
        }
        AppendUtf8(text, unit);
    }
    return text;
}

// The file form of an ASCII text, in upper- or lower-case digits ("a" becomes "6100").
inline std::string EncodeAsciiHexUtf16(const std::string& ascii, bool upperCase = true) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    for (const char c : ascii) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            throw std::invalid_argument("not ASCII");
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
        hex += "00";
    }
    return hex;
}

}  // namespace SaveLoadTest
