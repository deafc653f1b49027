// The JSON value type of data files and records: keys keep their insertion (visit) order.
#pragma once

#include <nlohmann/json.hpp>

namespace Norix {

using Json = nlohmann::ordered_json;

// Doubles below this magnitude round to a finite float: the largest float plus half its last step (2^128 -
// 2^103).
inline constexpr double kFloatRoundingLimit = 0x1.ffffffp127;

}  // namespace Norix
