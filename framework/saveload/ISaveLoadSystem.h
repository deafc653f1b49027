// Saves and loads whole records by their type; each record type's DataAttribute says where and how.
#pragma once

#include "framework/saveload/RecordHandle.h"

namespace General::SaveLoad {

class ISaveLoadSystem {
public:
    virtual ~ISaveLoadSystem() = default;

    // Stores `data` as its type's descriptor says. True when stored; never throws.
    template <SaveRecord T>
    bool TrySave(T& data) {
        return TrySaveRecord(RecordHandle::Of(data));
    }
    // Fills `data` from storage. True when a stored record was read; after false the backend decides what
    // `data` holds (the JSON file and preference entry reset it to its default). Never throws.
    template <SaveRecord T>
    bool TryLoad(T& data) {
        return TryLoadRecord(RecordHandle::Of(data));
    }

    virtual bool TrySaveRecord(const RecordHandle& data) = 0;
    virtual bool TryLoadRecord(const RecordHandle& data) = 0;
};

}  // namespace General::SaveLoad
