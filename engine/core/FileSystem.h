// The only file access of the engine and the game: whole texts read and written, atomic replacement, folders.
// A flush hook lets a front end carry every change on to storage the file system does not keep by itself (the
// browser's IndexedDB).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Norix {

// How FileSystem::AppendText adds to a file.
struct AppendOptions {
    // Flushed to the disk before the call returns: a record that must survive a power cut.
    bool flushToDisk = false;
    // A last line the file holds without its line break (someone else cut it short) is ended first, so the
    // lines added stay whole.
    bool wholeLines = false;
};

class FileSystem {
public:
    // Called with the path of every file that WriteText has replaced, AppendText added to, Rename moved (both
    // paths) or Remove has removed, before the call returns, on the thread that wrote (FileWriter's worker
    // where there is one; the browser build has none). It may throw FileError: WriteText then throws it too
    // (the new text is in the file but not kept beyond it), AppendText cuts the file back to its old content
    // and throws it, Rename throws it and Remove returns false.
    using FlushHook = std::function<void(const std::string& path)>;

    // Every open refuses, without waiting, what is not a regular file (a FIFO, a device, a folder): FileError
    // "... not a regular file".

    // The whole content of the file at `path`, byte for byte. Throws FileError when it cannot be read.
    static std::string ReadText(const std::string& path);

    // Makes `text` the whole content of the file at `path`, byte for byte, creating or replacing it.
    // The text goes to a new temporary file in the same folder (anything left under its name is removed
    // first), is flushed to the disk and renamed over the target, so the target holds either its old or its
    // new content, never a part. Throws FileError; the previous file is then unchanged.
    static void WriteText(const std::string& path, std::string_view text);

    // Adds `text` to the end of the file at `path`, creating it when missing. Costs time in proportion to
    // `text`, not to the file; not flushed to the disk unless asked (a log's way of writing, not a save's).
    // Throws FileError; a write that fails part-way is cut back off, so the file keeps its old content.
    static void AppendText(const std::string& path, std::string_view text, AppendOptions options = {});
    // Renames the file at `from` to `to`, replacing what `to` held. Throws FileError.
    static void Rename(const std::string& from, const std::string& to);
    // The size in bytes of the file at `path`; 0 when there is none or it cannot be checked.
    static std::uint64_t Size(const std::string& path);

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

    // Installs the hook (one at a time; an empty one removes it), before any file is written.
    static void SetFlushHook(FlushHook hook);
};

}  // namespace Norix
