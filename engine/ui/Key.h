// The keys the engine's input understands; front ends map their key codes onto these.
#pragma once

#include <cstdint>

namespace Norix {

enum class Key : std::uint8_t {
    Unknown = 0,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    W,
    A,
    S,
    D,
    Escape,
    F11,
    F3,
    Count  // number of keys; not a key
};

}  // namespace Norix
