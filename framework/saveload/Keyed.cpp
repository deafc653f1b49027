// Entries live in the engine's shared preference store of the persistent data folder.
#include "framework/saveload/Keyed.h"

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "framework/registry/ExceptionExtensions.h"
#include "framework/saveload/JsonRecordText.h"
#include "framework/saveload/KeyedFieldVisitor.h"

namespace General::SaveLoad {

// Stores a record in the shared preference store in the layout `mode` selects. KeyedToJson passes
// it through JsonRecordText and the encoding into a single entry, and loading reverses those
// steps; Keyed lets a KeyedFieldVisitor walk the fields and leaves the encoding unused. A load
// needs the mode and file name of the save, because the layouts use different keys: "slot" against
// "int32/slot/gold".
bool Keyed::TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                          General::KeyedMode mode) {
    try {
        Norix::PreferenceStore& store = Norix::PreferenceStore::Shared();
        switch (mode) {
            case General::KeyedMode::KeyedToJson:
                store.SetString(fileName, Require(encryption).Encode(JsonRecordText::Write(data)));
                return true;
            case General::KeyedMode::Keyed: {
                KeyedFieldVisitor writer(fileName);
                data.Visit(writer);
                // The visit is complete before the first SetString, so an exception during it
                // leaves the store unchanged.
                keyedData = writer.Entries();
                for (const KeyedData& entry : keyedData)
                    store.SetString(entry.Kay, entry.Value);
                return true;
            }
        }
        return false;
    } catch (...) {
        ExceptionExtensions::Debug(std::current_exception());
        return false;
    }
}

bool Keyed::TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                          General::KeyedMode mode) {
    switch (mode) {
        case General::KeyedMode::KeyedToJson:
            try {
                const std::string stored = Norix::PreferenceStore::Shared().FindString(fileName).value_or("");
                std::string text;
                if (Require(encryption).Decode(stored, text)) {
                    Norix::FieldFaults faults;
                    JsonRecordText::Read(data, text, faults);
                    for (const Norix::FieldFaults::Fault& fault : faults.Entries())
                        Norix::Log::Warning(
                            Norix::FieldFaults::Describe("Preference entry " + fileName, fault));
                    return true;
                }
            } catch (...) {
                ExceptionExtensions::Debug(std::current_exception());
            }
            // Both a failed Decode and a caught exception end up here, because the catch block
            // does not return.
            data.ResetToDefault();
            return false;
        case General::KeyedMode::Keyed: {
            KeyedFieldVisitor reader(fileName, Norix::PreferenceStore::Shared());
            // Fields are filled directly in the caller's record with no reset first, so those
            // without an entry keep the caller's values, not the type's defaults.
            data.Visit(reader);
            return true;
        }
    }
    return false;
}

}  // namespace General::SaveLoad
