// The backend that stores a record as encoded JSON text in a file of the persistent data folder.
#pragma once

#include <string>

#include "framework/saveload/ISaveLoad.h"

namespace General::SaveLoad {

class Json final : public ISaveLoad {
public:
    // Writes the record's compact JSON, encoded, as the file's whole content (atomically: an interrupted or
    // failed save leaves the previous file as it was). False, after an exception report, on any failure.
    bool TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                       General::KeyedMode mode) override;
    // No file: `data` is reset to its default, nothing is logged, false. A file that cannot be read, decoded
    // or parsed: exception report, `data` reset, false, and the file's content is kept in "<file>.corrupt".
    bool TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                       General::KeyedMode mode) override;

    // The file name of the call under way (or the last one).
    const std::string& FileName() const { return fileName; }

private:
    std::string fileName;
};

}  // namespace General::SaveLoad
