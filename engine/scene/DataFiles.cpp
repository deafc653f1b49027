// Whole-text reads with explicit checks: a data file that is missing, too large or not JSON is a
// DataFileError.
#include "engine/scene/DataFiles.h"

#include <cstdlib>

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "engine/scene/DataError.h"
#include "engine/scene/DataFileError.h"
#include "engine/scene/JsonFieldReader.h"

#ifndef NORIX_DEFAULT_DATA_ROOT
// Used when the build defines no root; being relative, it resolves against the working directory.
#define NORIX_DEFAULT_DATA_ROOT "data"
#endif

namespace Norix {

std::filesystem::path DataFiles::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("NORIX_DATA_ROOT"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return NORIX_DEFAULT_DATA_ROOT;
}

std::string DataFiles::NormalisePath(std::string_view relative) {
    const std::string given(relative);
    const auto unsafe = [&](const char* why) { return DataFileError(given, {}, {}, why); };
    if (given.empty())
        throw unsafe("empty path");
    // A backslash separates folders on Windows but is an ordinary name character elsewhere, so one
    // path could mean two files; a NUL would cut the name short in C file calls.
    if (given.find('\\') != std::string::npos || given.find('\0') != std::string::npos)
        throw unsafe("path must use '/' and no control characters");
    const std::filesystem::path path(given);
    // On Windows "C:a.json" has a root name and "/a.json" a root directory, yet neither is
    // absolute, hence three tests.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        throw unsafe("path must be relative to the data root");
    // Works on the text alone, so the file need not exist. "a/../b.json" becomes "b.json" and
    // passes; "../b.json" keeps its ".." and is refused below.
    const std::filesystem::path normal = path.lexically_normal();
    for (const auto& part : normal) {
        if (part == "..")
            throw unsafe("path must stay inside the data root");
    }
    // "a/.." normalises to "." and "scenes/" ends without a file name; both are refused.
    if (normal.empty() || normal == "." || !normal.has_filename())
        throw unsafe("path names no file");
    // The generic form uses '/' on every platform, so the result can serve as a cache key that
    // matches the data files' spelling.
    return normal.generic_string();
}

std::string DataFiles::ReadText(const std::filesystem::path& root, const std::string& relative) {
    const std::string full = FileSystem::Combine(root.string(), relative);
    if (!FileSystem::Exists(full))
        throw DataFileError(relative, {}, {}, "file not found");
    std::string text;
    // File system faults are rethrown under the relative path, so callers handle a single error
    // type.
    try {
        text = FileSystem::ReadText(full);
    } catch (const FileError& failure) {
        throw DataFileError(relative, {}, {}, std::string("file cannot be read (") + failure.what() + ")");
    }
    // The limit is inclusive: a text of exactly 67,108,864 bytes is accepted.
    if (text.size() > kMaxFileBytes)
        throw DataFileError(relative, {}, {}, "file larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return text;
}

// Checks one level only; nested objects need their own call. With prefix "transform", a stray key
// "scal" is reported as "transform.scal".
void DataFiles::CheckKeys(const Json& description, std::initializer_list<std::string_view> allowed,
                          const std::string& file, const std::string& object, const std::string& prefix) {
    for (const auto& [key, value] : description.items()) {
        bool known = false;
        for (std::string_view name : allowed)
            known = known || key == name;
        if (!known)
            throw DataFileError(file, object, prefix.empty() ? key : prefix + "." + key, "unknown key");
    }
}

Json DataFiles::ReadJson(const std::filesystem::path& root, const std::string& relative) {
    return ParseJson(ReadText(root, relative), relative);
}

Json DataFiles::ParseJson(std::string_view text, const std::string& relative) {
    try {
        return JsonFieldReader::Parse(text);
    } catch (const DataError& failure) {
        // The parser does not know which file the text came from, so its error has an empty path
        // and only the problem text is carried over.
        throw DataFileError(relative, {}, {}, failure.Problem());
    }
}

}  // namespace Norix
