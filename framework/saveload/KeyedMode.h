// How the preference-store backend lays a record out.
#pragma once

#include <cstdint>

namespace General {

enum class KeyedMode : std::int32_t {
    Keyed = 0,        // one entry per field of the record
    KeyedToJson = 1,  // one entry holding the whole record as encoded JSON
};

}  // namespace General
