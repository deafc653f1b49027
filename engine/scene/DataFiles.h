// Reading data files under the data root: paths from data files are checked to stay inside the root.
// Safe to call from a worker thread (touches no engine state).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/Json.h"

namespace Norix {

class DataFiles {
public:
    // NORIX_DATA_ROOT when set, else the source tree's data/ folder this build was made from.
    static std::filesystem::path DefaultRoot();

    // The normal form of a data-root relative path ("scenes/./a.json" reads "scenes/a.json"). Absolute paths,
    // ".." and empty names throw DataFileError, so no data file can reach outside the root.
    static std::string NormalisePath(std::string_view relative);

    // The whole text of a file (at most kMaxFileBytes), read through FileSystem; throws DataFileError naming
    // `relative`.
    static std::string ReadText(const std::filesystem::path& root, const std::string& relative);

    // Reads and parses a file; throws DataFileError on a missing, oversized or malformed file.
    static Json ReadJson(const std::filesystem::path& root, const std::string& relative);
    // Parses the text of the file `relative`; throws DataFileError naming it when the text is malformed.
    static Json ParseJson(std::string_view text, const std::string& relative);

    // Throws DataFileError naming `file`, `object` and the key when `description` holds a key not in
    // `allowed` (a misspelt key in a data file is a fault, not something to skip silently). `prefix` leads
    // the key's path.
    static void CheckKeys(const Json& description, std::initializer_list<std::string_view> allowed,
                          const std::string& file, const std::string& object, const std::string& prefix = {});

    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
};

}  // namespace Norix
