// The shared check of the backends.
#include "framework/saveload/ISaveLoad.h"

#include <stdexcept>

namespace General::SaveLoad {

IEncryption& ISaveLoad::Require(IEncryption* encryption) {
    if (!encryption)
        throw std::invalid_argument("The record type names an encoding that does not exist.");
    return *encryption;
}

}  // namespace General::SaveLoad
