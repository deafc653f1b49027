// Data files parsed off the main thread by a background scene load, waiting for the asset database's first
// load of each path, so that load reads no file. Scene layer only: it holds raw JSON.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/Json.h"

namespace Norix {

class ParsedFiles {
public:
    // Keeps the parsed file of the normalised `path` until it is taken or the files are cleared.
    void Adopt(std::string path, Json root);
    // The file of `path`, handed over once; none when it was not adopted.
    std::optional<Json> Take(const std::string& path);
    // Drops what no load took.
    void Clear() { files_.clear(); }

private:
    std::map<std::string, Json, std::less<>> files_;
};

}  // namespace Norix
