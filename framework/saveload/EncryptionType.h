// The text encoding applied to what a backend stores.
#pragma once

#include <cstdint>

namespace General {

enum class EncryptionType : std::int32_t {
    None = 0,    // stored unchanged
    Binary = 1,  // upper-case hexadecimal of the UTF-16LE bytes
};

}  // namespace General
