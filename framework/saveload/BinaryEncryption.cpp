// Texts are UTF-8 in memory. Encoding turns invalid UTF-8 into U+FFFD; decoding turns an unpaired surrogate
// or a lone trailing byte into U+FFFD, so any hexadecimal text decodes to valid UTF-8.
#include "framework/saveload/BinaryEncryption.h"

#include <utf8.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "framework/registry/ExceptionExtensions.h"

namespace General::SaveLoad {

namespace {

// Converts text to hexadecimal and back by way of UTF-16 code units. Encoding repairs the UTF-8,
// widens it to units and writes four digits for each; decoding checks the digits, joins byte pairs
// into units and narrows them to UTF-8. DecodeOrThrow does the strict work and throws on malformed
// digits, and the public Decode overloads turn that into a logged error, a cleared output and
// false. No state is kept between calls.
constexpr char kDigits[] = "0123456789ABCDEF";
constexpr char32_t kReplacement = 0xFFFD;

// The value of a hexadecimal digit of either case, or -1.
constexpr std::array<std::int8_t, 256> MakeDigitValues() {
    std::array<std::int8_t, 256> values{};
    // -1 marks a non-digit; a zero left from initialisation would read as the digit '0'.
    for (auto& value : values)
        value = -1;
    for (int digit = 0; digit < 10; ++digit)
        values['0' + digit] = static_cast<std::int8_t>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['A' + digit] = static_cast<std::int8_t>(10 + digit);
        values['a' + digit] = static_cast<std::int8_t>(10 + digit);
    }
    return values;
}
constexpr std::array<std::int8_t, 256> kDigitValues = MakeDigitValues();

std::u16string ToUtf16(const std::string& text) {
    std::u16string units;
    // Enough for valid text, since UTF-16 needs no more units than UTF-8 has bytes: a one-byte
    // character takes one unit, a four-byte one takes two.
    units.reserve(text.size());
    // The unchecked conversion requires valid UTF-8, so invalid text must go through
    // replace_invalid first.
    if (utf8::is_valid(text.begin(), text.end())) {
        utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    } else {
        const std::string repaired = utf8::replace_invalid(text, kReplacement);
        utf8::unchecked::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(units));
    }
    return units;
}

// High surrogates, the first half of a pair that encodes a code point above 0xFFFF.
bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Joins surrogate pairs and replaces each unpaired half with U+FFFD. `trailingByte` says that one
// byte was left over after the last full unit; it adds one more U+FFFD at the end.
std::string ToUtf8(const std::u16string& units, bool trailingByte) {
    std::string text;
    // The extra 3 bytes are the UTF-8 length of the U+FFFD a trailing byte adds. Non-ASCII text
    // can still make the string grow.
    text.reserve(units.size() + 3);
    auto out = std::back_inserter(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (IsHigh(unit) && i + 1 < units.size() && IsLow(units[i + 1])) {
            // Each half carries ten bits above the 0x10000 base: 0xD83D and 0xDE00 give 0x10000 +
            // 0xF400 + 0x200 = 0x1F600.
            const char32_t codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                       (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            out = utf8::unchecked::append(codePoint, out);
            // The low half is already used; without this step it would be read again as unpaired.
            ++i;
        } else if (IsHigh(unit) || IsLow(unit)) {
            out = utf8::unchecked::append(kReplacement, out);
        } else {
            out = utf8::unchecked::append(static_cast<char32_t>(unit), out);
        }
    }
    if (trailingByte)
        utf8::unchecked::append(kReplacement, out);
    return text;
}

// A printable rendering of the pair at `position` for the error message.
std::string ShowPair(const std::string& encoded, std::size_t position) {
    std::string shown;
    for (std::size_t i = position; i < position + 2 && i < encoded.size(); ++i) {
        // Unsigned, so that the range test and the shift below work on 0 to 255 even where char is
        // signed. Byte 0xC3 is shown as \xC3.
        const auto byte = static_cast<unsigned char>(encoded[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown.push_back(static_cast<char>(byte));
        } else {
            shown += "\\x";
            shown.push_back(kDigits[byte >> 4]);
            shown.push_back(kDigits[byte & 0xF]);
        }
    }
    return shown;
}

}  // namespace

std::string BinaryEncryption::Encode(const std::string& text) {
    const std::u16string units = ToUtf16(text);
    // Sized in full beforehand, four digits a unit, because the loop writes through a raw pointer.
    // The low byte goes first: 'a' is 0x0061 and becomes "6100".
    std::string encoded(units.size() * 4, '0');
    char* out = encoded.data();
    for (const char16_t unit : units) {
        *out++ = kDigits[(unit >> 4) & 0xF];
        *out++ = kDigits[unit & 0xF];
        *out++ = kDigits[(unit >> 12) & 0xF];
        *out++ = kDigits[(unit >> 8) & 0xF];
    }
    return encoded;
}

std::vector<std::string>& BinaryEncryption::Encode(std::vector<std::string>& lines) {
    for (std::string& line : lines)
        line = Encode(line);
    return lines;
}

std::string BinaryEncryption::DecodeOrThrow(const std::string& encoded) {
    // Rejecting odd lengths here also keeps the read at `position + 1` below within the text.
    if (encoded.size() % 2 != 0)
        throw std::invalid_argument("The hexadecimal text has an odd length (" +
                                    std::to_string(encoded.size()) +
                                    " characters); its last byte is incomplete.");
    const std::size_t byteCount = encoded.size() / 2;
    std::u16string units;
    units.reserve(byteCount / 2);
    unsigned lowByte = 0;
    for (std::size_t byte = 0; byte < byteCount; ++byte) {
        const std::size_t position = byte * 2;
        // The cast keeps the table index within 0 to 255; a negative char would index before the
        // table.
        const int high = kDigitValues[static_cast<unsigned char>(encoded[position])];
        const int low = kDigitValues[static_cast<unsigned char>(encoded[position + 1])];
        if (high < 0 || low < 0)
            throw std::invalid_argument("The characters \"" + ShowPair(encoded, position) +
                                        "\" at position " + std::to_string(position) +
                                        " are not a hexadecimal byte.");
        const auto value = static_cast<unsigned>(high * 16 + low);
        // Even bytes are the low halves and wait in `lowByte` for the next one: "6100" gives 0x61,
        // then 0x00, joined as 0x0061. With "610062" the third byte finds no partner and is
        // reported to ToUtf8 as trailing.
        if (byte % 2 == 0) {
            lowByte = value;
        } else {
            units.push_back(static_cast<char16_t>(lowByte | (value << 8)));
        }
    }
    return ToUtf8(units, byteCount % 2 != 0);
}

bool BinaryEncryption::Decode(const std::string& text, std::string& output) {
    try {
        // The result is complete before it is assigned, so `text` and `output` may be the same
        // string.
        output = DecodeOrThrow(text);
        return true;
    } catch (const std::exception& error) {
        ExceptionExtensions::Debug(error);
        output.clear();
        return false;
    }
}

bool BinaryEncryption::Decode(std::vector<std::string>& lines, std::vector<std::string>& output) {
    try {
        // Decodes in place, so on success `lines` holds the decoded text as well as `output`. One
        // bad line fails the whole batch.
        for (std::string& line : lines)
            line = DecodeOrThrow(line);
        // A caller may pass the same vector twice; the result is then already in place.
        if (&output != &lines)
            output = lines;
        return true;
    } catch (const std::exception& error) {
        ExceptionExtensions::Debug(error);
        output.clear();
        return false;
    }
}

}  // namespace General::SaveLoad
