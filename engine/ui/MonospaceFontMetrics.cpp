// Every code point advances the same width, so layout is predictable without a font file.
#include "engine/ui/MonospaceFontMetrics.h"

namespace Norix {

float MonospaceFontMetrics::MeasureWidth(std::string_view text, float size) const {
    std::size_t codePoints = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
            ++codePoints;  // not a continuation byte
    }
    return static_cast<float>(codePoints) * kAdvance * size;
}

}  // namespace Norix
