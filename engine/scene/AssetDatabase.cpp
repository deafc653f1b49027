// Assets are created by their "type" through the registry and filled through their VisitFields; templates are
// kept as parsed descriptions. Both are cached by normalised path.
#include "engine/scene/AssetDatabase.h"

#include <filesystem>

#include "engine/scene/DataError.h"
#include "engine/scene/DataFiles.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/ParsedFiles.h"
#include "engine/scene/PathReference.h"
#include "engine/scene/TemplateDescription.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

namespace {

// Only the last extension is dropped: "configs/tractor.json" gives "tractor", while "a.b.json"
// gives "a.b".
std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// The parsed file at `normalPath`: handed over by a background load, or read now. Throws DataFileError.
Json ReadJson(ParsedFiles& parsed, const std::filesystem::path& root, const std::string& normalPath) {
    // A handed-over document takes precedence over the disk, and its tree is moved out rather than
    // copied.
    std::optional<Json> adopted = parsed.Take(normalPath);
    return adopted ? std::move(*adopted) : DataFiles::ReadJson(root, normalPath);
}

}  // namespace

AssetDatabase::AssetDatabase(Engine& /*engine*/)
    : root_(DataFiles::DefaultRoot()), parsed_(std::make_unique<ParsedFiles>()) {}

// Defaulted here because ParsedFiles is complete only in this source file; the header just
// declares it, and a unique_ptr cannot delete an incomplete type.
AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::TypeNameOfAsset(const Asset& asset) {
    return TypeRegistry::Instance().TypeNameOf(asset);
}

Template* AssetDatabase::LoadTemplate(std::string_view path) {
    // Anything derived from std::exception ends here as a log line and null, so callers test the
    // pointer instead of catching.
    try {
        return RequireTemplate(path);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return nullptr;
    }
}

Template* AssetDatabase::RequireTemplate(std::string_view path) {
    // Normalising before the lookup makes "scenes/./a.json" and "scenes/a.json" share one cache
    // entry.
    const std::string normal = DataFiles::NormalisePath(path);
    if (const auto cached = templates_.find(normal); cached != templates_.end())
        return cached->second.get();
    // Reading and construction come before the insertion, so a failure leaves no entry and the
    // next call tries the file again.
    auto created = std::make_unique<Template>(normal, TemplateDescription{ReadJson(*parsed_, root_, normal)});
    created->SetName(Stem(normal));
    Template* raw = created.get();
    templates_.emplace(normal, std::move(created));
    return raw;
}

Asset* AssetDatabase::RequireAsset(std::string_view path) {
    const std::string normal = DataFiles::NormalisePath(path);
    if (const auto cached = assets_.find(normal); cached != assets_.end())
        return cached->second.get();
    // Up to the insertion into assets_, a throw leaves the cache as it was; after it, each failure
    // has to go through discard.
    const Json root = ReadJson(*parsed_, root_, normal);
    if (!root.is_object())
        throw DataFileError(
            normal, {}, {},
            "an asset file must be an object, found " + std::string(JsonFieldReader::KindName(root)));
    DataFiles::CheckKeys(root, {"type", "fields"}, normal, {});
    const auto type = root.find("type");
    if (type == root.end() || !type->is_string())
        throw DataFileError(normal, {}, "type", "an asset file needs its \"type\" as a dotted type name");
    const std::string typeName = type->get<std::string>();
    std::unique_ptr<Asset> created = TypeRegistry::Instance().CreateAsset(typeName);
    if (!created)
        throw DataFileError(normal, {}, "type", "unknown asset type \"" + typeName + "\"");
    created->path_ = normal;
    created->SetName(Stem(normal));
    Asset* raw = created.get();
    // Cached before its fields are read, so assets that refer to each other load once.
    assets_.emplace(normal, std::move(created));

    // Takes back the early cache entry of a load that failed. Ownership moves to failed_ before
    // the entry is erased, so the object's memory outlives the entry, and a later request for the
    // path starts a fresh load.
    const auto discard = [&] {
        auto it = assets_.find(normal);
        failed_.push_back(std::move(it->second));
        assets_.erase(it);
        Destroy(failed_.back().get());
    };
    const auto fields = root.find("fields");
    // An asset without "fields" is valid: it keeps its constructed defaults and stays cached.
    if (fields == root.end())
        return raw;
    try {
        if (!fields->is_object())
            throw DataFileError(
                normal, {}, "fields",
                std::string("expected an object, found ") + JsonFieldReader::KindName(*fields));
        JsonFieldReader reader(*fields);
        // The handler captures locals by reference, which holds because the reader and its visit
        // both end inside this block.
        reader.SetReferenceHandler(
            [&](const std::string& field, const Json& value, const ReferenceBinding& binding) {
                const std::string where = typeName + "." + field;
                if (!PathReference::Bind(*this, value, binding, normal, {}, where))
                    throw DataFileError(
                        normal, {}, where,
                        "an asset file can refer only to templates and assets ({\"template\": path}, "
                        "{\"asset\": path})");
            });
        // Must be on before the visit: the reader notes the names asked for only while this is
        // set, so enabling it afterwards would make every key look unknown.
        reader.SetRejectUnknownKeys(true);
        raw->VisitFields(reader);
        // The root frame is never closed by EndObject, so its keys need this explicit check once
        // the visit has asked for every field.
        reader.CheckRootKeys();
    } catch (const DataError& failure) {
        discard();
        // The reader knows only the path inside "fields", so the type name is put in front:
        // "levels[2].x" in type "Shop.Upgrades" is reported as "Shop.Upgrades.levels[2].x".
        throw DataFileError(normal, {}, typeName + "." + failure.Path(), failure.Problem());
    } catch (...) {
        // A DataFileError is not a DataError, so one thrown by the handler or by the object check
        // above lands here and keeps the file and field it already names.
        discard();
        throw;
    }
    return raw;
}

}  // namespace Norix
