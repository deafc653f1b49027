// How a single-component registration treats a live object already registered under the same type.
#pragma once

#include <cstdint>

namespace General {

enum class SetMode : std::int32_t {
    None = 0,   // refuse the newcomer; the registered object stays
    Force = 1,  // the newcomer takes the registered object's slot
};

}  // namespace General
