// The only file access of the engine and the game: whole texts read and written, atomic replacement, folders.
// A flush hook lets a front end carry every change on to storage the file system does not keep by itself (the
// browser's IndexedDB).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Norix {

class FileSystem {
public:
    // Called with the path of every file that WriteText has replaced, AppendText added to or Remove has
    // removed, before the call returns. It may throw FileError: WriteText then throws it too (the new text is
    // in the file but not kept beyond it), AppendText cuts the file back to its old content and throws it,
    // and Remove returns false.
    using FlushHook = std::function<void(const std::string& path)>;

    // The whole content of the file at `path`, byte for byte. Throws FileError when it cannot be read.
    static std::string ReadText(const std::string& path);

    // Makes `text` the whole content of the file at `path`, byte for byte, creating or replacing it.
    // The text goes to a temporary file in the same folder, is flushed to the disk and renamed over the
    // target, so the target holds either its old or its new content, never a part. Throws FileError; the
    // previous file is then unchanged.
    static void WriteText(const std::string& path, std::string_view text);

    // Adds `text` to the end of the file at `path`, creating it when missing. Costs time in proportion to
    // `text`, not to the file (a flush hook may copy the whole file on), and is not flushed to the disk: a
    // log's way of writing, not a save's. Throws FileError; a write that fails part-way is cut back off, so
    // the file keeps its old content.
    static void AppendText(const std::string& path, std::string_view text);

    // Whether a file or folder exists at `path` (false when it cannot be checked).
    static bool Exists(const std::string& path);
    // Removes the file at `path`; true when one was removed (and the flush hook took the removal).
    static bool Remove(const std::string& path);
    // Creates the folder and its missing parents. Throws FileError when it cannot.
    static void CreateFolders(const std::string& path);

    // `folder` and `name` joined by one "/" (none added when the folder is empty or already ends with a
    // separator); an absolute `name` is returned unchanged.
    static std::string Combine(std::string_view folder, std::string_view name);

    // The name of the temporary file WriteText uses for `path` (it is left behind only by a crash).
    static std::string TemporaryPathFor(const std::string& path);

    // Installs the hook (one at a time; an empty one removes it). Main thread only, like every write.
    static void SetFlushHook(FlushHook hook);
};

}  // namespace Norix
