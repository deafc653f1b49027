// A storage backend: saves and loads whole records under a file name (or preference key) with an encoding.
#pragma once

#include <string>

#include "framework/saveload/IEncryption.h"
#include "framework/saveload/KeyedMode.h"
#include "framework/saveload/RecordHandle.h"

namespace General::SaveLoad {

class ISaveLoad {
public:
    virtual ~ISaveLoad() = default;

    // Stores `data` under `fileName`, encoded with `encryption`; `mode` matters to the Keyed backend only.
    // True when stored; every failure is an exception report and false.
    template <SaveRecord T>
    bool TrySave(T& data, const std::string& fileName, IEncryption* encryption, General::KeyedMode mode) {
        return TrySaveRecord(RecordHandle::Of(data), fileName, encryption, mode);
    }
    // Fills `data` from what is stored under `fileName`. True when a stored record was read; each backend
    // says what `data` holds after false.
    template <SaveRecord T>
    bool TryLoad(T& data, const std::string& fileName, IEncryption* encryption, General::KeyedMode mode) {
        return TryLoadRecord(RecordHandle::Of(data), fileName, encryption, mode);
    }

    virtual bool TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                               General::KeyedMode mode) = 0;
    virtual bool TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                               General::KeyedMode mode) = 0;

protected:
    // The call's encoding; throws std::invalid_argument when the record type's encoding does not exist.
    static IEncryption& Require(IEncryption* encryption);
};

}  // namespace General::SaveLoad
