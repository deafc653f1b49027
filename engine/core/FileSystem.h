// The only file access of the engine and the game: whole texts read and written, atomic replacement, folders.
// The web front end replaces this file's implementation to keep files in persistent browser storage.
#pragma once

#include <string>
#include <string_view>

namespace Norix {

class FileSystem {
public:
    // The whole content of the file at `path`, byte for byte. Throws FileError when it cannot be read.
    static std::string ReadText(const std::string& path);

    // Makes `text` the whole content of the file at `path`, byte for byte, creating or replacing it.
    // The text goes to a temporary file in the same folder, is flushed to the disk and renamed over the
    // target, so the target holds either its old or its new content, never a part. Throws FileError; the
    // previous file is then unchanged.
    static void WriteText(const std::string& path, std::string_view text);

    // Adds `text` to the end of the file at `path`, creating it when missing. Costs time in proportion to
    // `text`, not to the file, and is not flushed to the disk: a log's way of writing, not a save's. Throws
    // FileError; a write that fails part-way is cut back off, so the file keeps its old content.
    static void AppendText(const std::string& path, std::string_view text);

    // Whether a file or folder exists at `path` (false when it cannot be checked).
    static bool Exists(const std::string& path);
    // Removes the file at `path`; true when one was removed.
    static bool Remove(const std::string& path);
    // Creates the folder and its missing parents. Throws FileError when it cannot.
    static void CreateFolders(const std::string& path);

    // `folder` and `name` joined by one "/" (none added when the folder is empty or already ends with a
    // separator); an absolute `name` is returned unchanged.
    static std::string Combine(std::string_view folder, std::string_view name);

    // The name of the temporary file WriteText uses for `path` (it is left behind only by a crash).
    static std::string TemporaryPathFor(const std::string& path);
};

}  // namespace Norix
