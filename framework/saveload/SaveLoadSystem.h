// The save/load system: registers each record type at its first use (descriptor, backend, encoding) and
// dispatches every later call to the backend and encoding its descriptor names. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "framework/saveload/Data.h"
#include "framework/saveload/IEncryption.h"
#include "framework/saveload/ISaveLoad.h"
#include "framework/saveload/ISaveLoadSystem.h"

namespace General::SaveLoad {

class SaveLoadSystem final : public ISaveLoadSystem {
public:
    SaveLoadSystem();

    bool TrySaveRecord(const RecordHandle& data) override;
    bool TryLoadRecord(const RecordHandle& data) override;

    // The backend and encoding made so far for a kind (null when none has been asked for), and the number of
    // registered record types: the system's sharing of backends and encodings can be seen through these.
    const ISaveLoad* FindBackend(General::SaveLoadType type) const;
    const IEncryption* FindEncryption(General::EncryptionType type) const;
    std::size_t RegisteredTypeCount() const { return types.size(); }

private:
    // Where a record type's calls go: its descriptor, its backend and its encoding (null when none exists).
    struct Route {
        const Data* data;
        ISaveLoad* backend;
        IEncryption* encoding;
    };

    // None when the type has no descriptor or its backend does not exist.
    std::optional<Route> RouteOf(const RecordHandle& data);
    // The record type's Data, registering the type first; null (after the warning "The attribute was not
    // found.") when the type declares no descriptor.
    const Data* Registered(const RecordHandle& data);
    void CreateEncryption(General::EncryptionType type);
    void CreateBackend(General::SaveLoadType type);

    std::unordered_map<std::type_index, Data> types;
    std::unordered_map<General::SaveLoadType, std::unique_ptr<ISaveLoad>> saveLoad;
    std::unordered_map<General::EncryptionType, std::unique_ptr<IEncryption>> encryption;
};

}  // namespace General::SaveLoad
