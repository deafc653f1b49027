// The save/load system's copy of a record type's descriptor.
#pragma once

#include <cstdint>
#include <string>

#include "framework/saveload/DataAttributeBase.h"

namespace General::SaveLoad {

// Holds a record type's descriptor as a value with its own copy of the file name, since the
// descriptor has only a string_view. A default-constructed Data uses KeyedMode::Keyed, whereas
// both descriptor constructors set KeyedToJson.
struct Data {
    std::string FileName;
    General::SaveLoadType SaveLoadType = General::SaveLoadType::Keyed;
    General::EncryptionType EncryptionType = General::EncryptionType::None;
    General::KeyedMode KeyedMode = General::KeyedMode::Keyed;
    std::int32_t ConstructorID = 0;

    static Data From(const DataAttributeBase& attribute) {
        // Initialised by position, so the order must match the field declarations above.
        return Data{std::string(attribute.FileName), attribute.SaveLoadType, attribute.EncryptionType,
                    attribute.KeyedMode, attribute.ConstructorID};
    }
};

}  // namespace General::SaveLoad
