// Registration happens once per record type; a type without a descriptor is never cached, so every call for
// it repeats the search and the warning.
#include "framework/saveload/SaveLoadSystem.h"

#include "engine/core/Log.h"
#include "framework/saveload/BinaryEncryption.h"
#include "framework/saveload/Json.h"
#include "framework/saveload/Keyed.h"
#include "framework/saveload/NoneEncryption.h"
#include "framework/saveload/Xml.h"

namespace General::SaveLoad {

// Routes each save or load to the backend and encoding that the record type's descriptor names.
// Both public calls go through RouteOf, which has Registered supply the descriptor and then looks
// up the objects that registration created. Record types naming the same kind share one backend or
// encoding object. The maps own these objects and nothing here erases them, so the raw pointers in
// a Route stay valid as long as the system does.
SaveLoadSystem::SaveLoadSystem() {
    saveLoad.reserve(3);
    encryption.reserve(2);
}

// The returned pointer refers into the map; unordered_map keeps its elements in place when it
// grows, so later registrations do not invalidate it.
const Data* SaveLoadSystem::Registered(const RecordHandle& data) {
    if (const auto found = types.find(data.Type()); found != types.end())
        return &found->second;
    const std::optional<Data> descriptor = data.Descriptor();
    if (!descriptor) {
        Norix::Log::Warning("The attribute was not found.");
        return nullptr;
    }
    // Both objects are made before the type is cached. If creating one throws, the type stays
    // unregistered and the next call tries again.
    CreateEncryption(descriptor->EncryptionType);
    CreateBackend(descriptor->SaveLoadType);
    return &types.emplace(data.Type(), *descriptor).first->second;
}

void SaveLoadSystem::CreateEncryption(General::EncryptionType type) {
    if (encryption.count(type))
        return;
    switch (type) {
        case General::EncryptionType::None:
            encryption.emplace(type, std::make_unique<NoneEncryption>());
            break;
        case General::EncryptionType::Binary:
            encryption.emplace(type, std::make_unique<BinaryEncryption>());
            break;
    }
}

// For two types that both ask for Json, the first call adds the backend and the second returns at
// the count check. A value outside the three cases adds nothing, and RouteOf then yields no route.
void SaveLoadSystem::CreateBackend(General::SaveLoadType type) {
    if (saveLoad.count(type))
        return;
    switch (type) {
        case General::SaveLoadType::Keyed:
            saveLoad.emplace(type, std::make_unique<Keyed>());
            break;
        case General::SaveLoadType::Json:
            saveLoad.emplace(type, std::make_unique<Json>());
            break;
        case General::SaveLoadType::Xml:
            saveLoad.emplace(type, std::make_unique<Xml>());
            break;
    }
}

std::optional<SaveLoadSystem::Route> SaveLoadSystem::RouteOf(const RecordHandle& data) {
    const Data* descriptor = Registered(data);
    if (!descriptor)
        return std::nullopt;
    const auto backend = saveLoad.find(descriptor->SaveLoadType);
    if (backend == saveLoad.end())
        return std::nullopt;
    // A missing encoding does not cancel the route as a missing backend does; the backend is
    // handed null and has to deal with it.
    const auto encoding = encryption.find(descriptor->EncryptionType);
    return Route{descriptor, backend->second.get(),
                 encoding == encryption.end() ? nullptr : encoding->second.get()};
}

bool SaveLoadSystem::TrySaveRecord(const RecordHandle& data) {
    const std::optional<Route> route = RouteOf(data);
    // With no route the expression is false before any backend is called.
    return route && route->backend->TrySaveRecord(data, route->data->FileName, route->encoding,
                                                  route->data->KeyedMode);
}

bool SaveLoadSystem::TryLoadRecord(const RecordHandle& data) {
    const std::optional<Route> route = RouteOf(data);
    return route && route->backend->TryLoadRecord(data, route->data->FileName, route->encoding,
                                                  route->data->KeyedMode);
}

// Only looks up and never creates, so asking about a kind does not change what is registered.
const ISaveLoad* SaveLoadSystem::FindBackend(General::SaveLoadType type) const {
    const auto found = saveLoad.find(type);
    return found == saveLoad.end() ? nullptr : found->second.get();
}

const IEncryption* SaveLoadSystem::FindEncryption(General::EncryptionType type) const {
    const auto found = encryption.find(type);
    return found == encryption.end() ? nullptr : found->second.get();
}

}  // namespace General::SaveLoad
