// A file is handed over once: the asset database caches what it builds from it.
#include "engine/scene/ParsedFiles.h"

namespace Norix {

void ParsedFiles::Adopt(std::string path, Json root) {
    files_[std::move(path)] = std::move(root);
}

std::optional<Json> ParsedFiles::Take(const std::string& path) {
    const auto it = files_.find(path);
    if (it == files_.end())
        return std::nullopt;
    std::optional<Json> root(std::move(it->second));
    files_.erase(it);
    return root;
}

}  // namespace Norix
