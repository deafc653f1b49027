// The fields of a record type's persistence descriptor, set by one of its two declaration forms.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/saveload/EncryptionType.h"
#include "framework/saveload/KeyedMode.h"
#include "framework/saveload/SaveLoadType.h"

namespace General {

struct DataAttributeBase {
    // (file name, backend): stored unencoded.
    constexpr DataAttributeBase(std::string_view fileName, General::SaveLoadType saveLoadType)
        : FileName(fileName),
          SaveLoadType(saveLoadType),
          EncryptionType(General::EncryptionType::None),
          KeyedMode(General::KeyedMode::KeyedToJson),
          ConstructorID(2) {}

    // (file name, backend, encoding).
    constexpr DataAttributeBase(std::string_view fileName, General::SaveLoadType saveLoadType,
                                General::EncryptionType encryptionType)
        : FileName(fileName),
          SaveLoadType(saveLoadType),
          EncryptionType(encryptionType),
          KeyedMode(General::KeyedMode::KeyedToJson),
          ConstructorID(3) {}

    // The file name in the persistent data folder, or the preference key of the Keyed backend.
    std::string_view FileName;
    General::SaveLoadType SaveLoadType;
    General::EncryptionType EncryptionType;
    General::KeyedMode KeyedMode;
    // Which declaration form made the descriptor (2 or 3); informational.
    std::int32_t ConstructorID;
};

}  // namespace General
