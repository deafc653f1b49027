// Reads or writes an enumeration field and rejects stored values outside its members, naming the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/DataError.h"

namespace Norix {

// Members must be numbered 0 to `last`. A value outside that range throws DataError for the field.
template <class E>
requires std::is_enum_v<E>
void CheckedEnumField(FieldVisitor& visitor, std::string_view name, E& value, E last) {
    auto raw = static_cast<std::int32_t>(value);
    visitor.Visit(name, raw);
    if (!visitor.IsReading())
        return;
    const auto highest = static_cast<std::int32_t>(last);
    if (raw < 0 || raw > highest) {
        throw DataError(std::string(name),
                        std::to_string(raw) + " is not one of 0 to " + std::to_string(highest));
    }
    value = static_cast<E>(raw);
}

}  // namespace Norix
