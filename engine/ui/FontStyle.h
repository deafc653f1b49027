// The weights text can be drawn in; the front end loads one font for each.
#pragma once

#include <cstdint>

namespace Norix {

enum class FontStyle : std::int32_t { Regular = 0, Bold = 1 };
inline constexpr int kFontStyleCount = 2;

}  // namespace Norix
