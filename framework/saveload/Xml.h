// The backend that stores a record as an XML file in the persistent data folder, encoded line by line.
#pragma once

#include <string>
#include <vector>

#include "framework/saveload/ISaveLoad.h"

namespace General::SaveLoad {

class Xml final : public ISaveLoad {
public:
    // Writes the record as XML, each line encoded and followed by a line break, replacing the file
    // atomically. False, after an exception report, on any failure.
    bool TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                       General::KeyedMode mode) override;
    // Decodes the file line by line in memory and reads the record from it; the file itself is never changed.
    // False, after an exception report, on any failure; `data` then keeps what it held.
    bool TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                       General::KeyedMode mode) override;

    // The file name and encoding of the call under way (or the last one).
    const std::string& FileName() const { return fileName; }
    IEncryption* Encryption() const { return encryption; }

    // The root element's name for a record type: its dotted name, with characters XML names cannot hold
    // replaced by "_".
    static std::string RootName(const std::string& typeName);
    // The lines of `text`, split at "\r\n", "\n" or "\r"; a final line break ends the last line.
    static std::vector<std::string> SplitLines(const std::string& text);

private:
    std::string fileName;
    IEncryption* encryption = nullptr;
};

}  // namespace General::SaveLoad
