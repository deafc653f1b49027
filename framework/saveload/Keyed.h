// The backend that stores a record in the preference store: as one encoded JSON entry, or field by field.
#pragma once

#include <string>
#include <vector>

#include "framework/saveload/ISaveLoad.h"
#include "framework/saveload/KeyedData.h"

namespace General::SaveLoad {

class Keyed final : public ISaveLoad {
public:
    // KeyedToJson: the record's compact JSON, encoded, under the key `fileName`. Keyed: one text entry per
    // top-level field (see KeyedFieldVisitor). Any other mode: false, nothing done. The store writes its file
    // itself; this backend never flushes it.
    bool TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                       General::KeyedMode mode) override;
    // KeyedToJson: reads, decodes and parses the entry (an absent key reads as the empty text); on any
    // failure `data` is reset to its default after an exception report and the result is false. Keyed: fills
    // the fields whose entries exist (a field that does not convert is reported and keeps its value) and
    // returns true.
    bool TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                       General::KeyedMode mode) override;

    // The entries of the last field-by-field save.
    const std::vector<KeyedData>& Entries() const { return keyedData; }

private:
    std::vector<KeyedData> keyedData;
};

}  // namespace General::SaveLoad
