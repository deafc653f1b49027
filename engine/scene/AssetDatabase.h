// Loads configuration assets and object templates by data-root relative path and keeps them for the engine's
// lifetime (one per engine: Engine::GetSubsystem<AssetDatabase>()). Loading is main-thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Asset.h"
#include "engine/scene/DataFileError.h"
#include "engine/scene/Template.h"

namespace Norix {

class ParsedFiles;

class AssetDatabase final : public EngineSubsystem {
public:
    explicit AssetDatabase(Engine& engine);
    ~AssetDatabase() override;

    // The folder data paths are relative to; DataFiles::DefaultRoot() unless the app sets another.
    // Set it before loading: what is already cached stays.
    const std::filesystem::path& DataRoot() const { return root_; }
    void SetDataRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The asset at `path` as a T (loaded on first use, then cached), or null after logging an error when the
    // file is missing, malformed or holds another type. The database owns the asset.
    template <class T>
    requires std::is_base_of_v<Asset, T> T* Load(std::string_view path) {
        try {
            Asset* asset = RequireAsset(path);
            if (T* typed = dynamic_cast<T*>(asset))
                return typed;
            throw DataFileError(std::string(path), {}, {},
                                "holds a " + TypeNameOfAsset(*asset) + ", not a " + TypeName<T>());
        } catch (const std::exception& failure) {
            Log::Error(failure.what());
            return nullptr;
        }
    }
    // The template at `path`, or null after logging an error.
    Template* LoadTemplate(std::string_view path);

    // Throwing forms for loaders: DataFileError names the file, object and field at fault.
    Asset* RequireAsset(std::string_view path);
    Template* RequireTemplate(std::string_view path);

    // The forms a reference field takes in a data file, for messages.
    static constexpr const char* kReferenceForms =
        "{\"ref\": id}, {\"ref\": id, \"component\": type}, {\"template\": path}, {\"asset\": path} or null";

    // Files parsed off the main thread that the next loads of their paths use instead of reading the file
    // (the scene manager hands them over and clears what no load took).
    ParsedFiles& Parsed() { return *parsed_; }

private:
    static std::string TypeNameOfAsset(const Asset& asset);

    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::unique_ptr<ParsedFiles> parsed_;
    std::vector<std::unique_ptr<Asset>>
        failed_;  // kept so pointers handed out during a failed load stay valid
};

}  // namespace Norix
