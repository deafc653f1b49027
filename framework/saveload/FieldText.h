// The text forms of basic field values, shared by the XML file and the field-by-field preference entries:
// integers in decimal, floats in their shortest round-trip form, booleans as "true"/"false".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace General::SaveLoad {

class FieldText {
public:
    static std::string Of(bool value);
    static std::string Of(std::int64_t value);
    static std::string Of(float value);
    static std::string Of(double value);

    // Each parser reads the whole text (surrounding spaces allowed) or throws std::invalid_argument naming
    // `field`. Booleans accept any letter case; floats and doubles also read "NaN", "Infinity", "-Infinity".
    static bool ToBool(std::string_view text, std::string_view field);
    static std::int64_t ToInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                  std::string_view field);
    static float ToFloat(std::string_view text, std::string_view field);
    static double ToDouble(std::string_view text, std::string_view field);
};

}  // namespace General::SaveLoad
