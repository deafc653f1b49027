// Assets are created by their "type" through the registry and filled through their VisitFields; templates are
// kept as parsed descriptions. Both are cached by normalised path.
#include "engine/scene/AssetDatabase.h"

#include <filesystem>

#include "engine/scene/DataError.h"
#include "engine/scene/DataFiles.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

namespace {

std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

AssetDatabase::AssetDatabase(Engine& /*engine*/) : root_(DataFiles::DefaultRoot()) {}

AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::TypeNameOfAsset(const Asset& asset) {
    return TypeRegistry::Instance().TypeNameOf(asset);
}

Template* AssetDatabase::LoadTemplate(std::string_view path) {
    try {
        return RequireTemplate(path);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return nullptr;
    }
}

Json AssetDatabase::ReadJson(const std::string& normalPath) {
    const auto adopted = parsed_.find(normalPath);
    if (adopted == parsed_.end())
        return DataFiles::ReadJson(root_, normalPath);
    Json root = std::move(adopted->second);
    parsed_.erase(adopted);
    return root;
}

void AssetDatabase::AdoptParsed(std::string path, Json root) {
    if (assets_.count(path) || templates_.count(path))
        return;
    parsed_[std::move(path)] = std::move(root);
}

Template* AssetDatabase::RequireTemplate(std::string_view path) {
    const std::string normal = DataFiles::NormalisePath(path);
    if (const auto cached = templates_.find(normal); cached != templates_.end())
        return cached->second.get();
    Json root = ReadJson(normal);
    if (!root.is_object())
        throw DataFileError(normal, {}, {},
                            "a template must be an object description, found " +
                                std::string(JsonFieldReader::KindName(root)));
    auto created = std::make_unique<Template>(normal, std::move(root));
    created->SetName(Stem(normal));
    Template* raw = created.get();
    templates_.emplace(normal, std::move(created));
    return raw;
}

Asset* AssetDatabase::RequireAsset(std::string_view path) {
    const std::string normal = DataFiles::NormalisePath(path);
    if (const auto cached = assets_.find(normal); cached != assets_.end())
        return cached->second.get();
    const Json root = ReadJson(normal);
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

    const auto discard = [&] {
        auto it = assets_.find(normal);
        failed_.push_back(std::move(it->second));
        assets_.erase(it);
        Destroy(failed_.back().get());
    };
    const auto fields = root.find("fields");
    if (fields == root.end())
        return raw;
    try {
        if (!fields->is_object())
            throw DataFileError(
                normal, {}, "fields",
                std::string("expected an object, found ") + JsonFieldReader::KindName(*fields));
        JsonFieldReader reader(*fields);
        reader.SetReferenceHandler(
            [&](const std::string& field, const Json& value, const ReferenceBinding& binding) {
                const std::string where = typeName + "." + field;
                if (!BindPathReference(value, binding, normal, {}, where))
                    throw DataFileError(
                        normal, {}, where,
                        "an asset file can refer only to templates and assets ({\"template\": path}, "
                        "{\"asset\": path})");
            });
        reader.SetRejectUnknownKeys(true);
        raw->VisitFields(reader);
        reader.CheckRootKeys();
    } catch (const DataError& failure) {
        discard();
        throw DataFileError(normal, {}, typeName + "." + failure.Path(), failure.Problem());
    } catch (...) {
        discard();
        throw;
    }
    return raw;
}

bool AssetDatabase::BindPathReference(const Json& value, const ReferenceBinding& binding,
                                      const std::string& file, const std::string& object,
                                      const std::string& field) {
    const auto fail = [&](const std::string& problem) { return DataFileError(file, object, field, problem); };
    if (value.is_null()) {
        binding.Set(nullptr);
        return true;
    }
    if (!value.is_object())
        throw fail(std::string("expected a reference (") + kReferenceForms + "), found " +
                   JsonFieldReader::KindName(value));
    const bool isTemplate = value.contains("template");
    if (!isTemplate && !value.contains("asset"))
        return false;
    const char* key = isTemplate ? "template" : "asset";
    const Json& target = value[key];
    if (value.size() != 1 || !target.is_string())
        throw fail(std::string("a reference to a ") + key + " is {\"" + key + "\": \"path\"} alone");
    const std::string path = target.get<std::string>();
    Object* loaded = nullptr;
    try {
        loaded = isTemplate ? static_cast<Object*>(RequireTemplate(path)) : RequireAsset(path);
    } catch (const DataFileError& failure) {
        // A fault inside the other file names that file; a file that cannot be found names the referrer.
        if (!failure.ObjectName().empty() || !failure.FieldName().empty())
            throw;
        throw fail("cannot load \"" + path + "\": " + failure.Problem());
    }
    if (!binding.Set(loaded))
        throw fail("expects a " + DottedTypeName(binding.Type()) + ", but \"" + path + "\" is a " +
                   TypeRegistry::Instance().TypeNameOf(*loaded));
    return true;
}

}  // namespace Norix
