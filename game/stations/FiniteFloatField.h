// Reads or writes a float field of a tuning asset whose value must be a finite number: a data file that gives
// anything else (null, which reads as NaN, or an overflow) gets a warning and the field keeps its default.
#pragma once

#include <string_view>

namespace Norix {
class Asset;
class FieldVisitor;
}  // namespace Norix

namespace Tractor {

// `owner` names the asset in the warning: "<type> \"<path>\": <name> is not a finite number; using
// <fallback>."
void FiniteFloatField(Norix::FieldVisitor& visitor, std::string_view name, float& value, float fallback,
                      const Norix::Asset& owner);

}  // namespace Tractor
