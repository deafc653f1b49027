// POSIX implementation: write(2) loops, fsync before rename, then a best-effort fsync of the folder so the
// rename itself survives a power cut.
#include "engine/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/FileError.h"

namespace Norix {

namespace {

FileSystem::FlushHook& Hook() {
    static FileSystem::FlushHook hook;
    return hook;
}

void Flush(const std::string& path) {
    if (Hook())
        Hook()(path);
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Closes the descriptor on every path out of WriteText.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Returns 0 or the errno of a failed close.
    int Close() {
        if (fd_ < 0)
            return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

void WriteAll(int fd, std::string_view text, const std::string& target) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("Cannot write", target, ErrnoText(errno));
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Opens `path` without waiting on it and refuses anything but a regular file: a FIFO would block the open
// (and the frame) until some other process came along, a device or a folder is not a file to keep data in.
Descriptor OpenRegular(const std::string& path, int flags, const char* action) {
    Descriptor file(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        throw FileError(action, path, ErrnoText(errno));
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        throw FileError(action, path, ErrnoText(errno));
    if (!S_ISREG(status.st_mode))
        throw FileError(action, path, "not a regular file");
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

void SyncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    Descriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC));
    if (directory.Get() >= 0)
        ::fsync(directory.Get());
}

// Whether the last byte of the open file is a line break (true for an empty file).
bool EndsWithLineBreak(int fd, off_t size) {
    char last = '\n';
    return size == 0 || ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

}  // namespace

std::string FileSystem::ReadText(const std::string& path) {
    Descriptor file = OpenRegular(path, O_RDONLY, "Cannot read");
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        throw FileError("Cannot read", path, ErrnoText(errno));
    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t read = ::read(file.Get(), buffer, sizeof buffer);
        if (read < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("Cannot read", path, ErrnoText(errno));
        }
        if (read == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(read));
    }
    return content;
}

void FileSystem::WriteText(const std::string& path, std::string_view text) {
    const std::string temporary = TemporaryPathFor(path);
    try {
        // Whatever a crash or someone else left there goes first, so the file written is a new regular one.
        ::unlink(temporary.c_str());
        Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (file.Get() < 0)
            throw FileError("Cannot create", temporary, ErrnoText(errno));
        WriteAll(file.Get(), text, temporary);
        if (::fsync(file.Get()) != 0)
            throw FileError("Cannot flush", temporary, ErrnoText(errno));
        if (const int error = file.Close())
            throw FileError("Cannot close", temporary, ErrnoText(error));
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw FileError("Cannot replace", path, ErrnoText(errno));
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolderOf(path);
    Flush(path);
}

void FileSystem::AppendText(const std::string& path, std::string_view text, AppendOptions options) {
    Descriptor file = OpenRegular(path, O_RDWR | O_CREAT | O_APPEND, "Cannot append to");
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        throw FileError("Cannot append to", path, ErrnoText(errno));
    try {
        if (options.wholeLines && !EndsWithLineBreak(file.Get(), status.st_size))
            WriteAll(file.Get(), "\n", path);
        WriteAll(file.Get(), text, path);
        if (options.flushToDisk && ::fdatasync(file.Get()) != 0)
            throw FileError("Cannot flush", path, ErrnoText(errno));
        if (const int error = file.Close())
            throw FileError("Cannot close", path, ErrnoText(error));
        Flush(path);
    } catch (...) {
        // Best effort: a file that cannot be cut back keeps the part written.
        [[maybe_unused]] const int cut = ::truncate(path.c_str(), status.st_size);
        throw;
    }
}

void FileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw FileError("Cannot rename " + from + " to", to, ErrnoText(errno));
    Flush(from);
    Flush(to);
}

std::uint64_t FileSystem::Size(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool FileSystem::Remove(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::remove(path, error))
        return false;
    try {
        Flush(path);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

void FileSystem::CreateFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        throw FileError("Cannot create the folder", path, error.message());
}

std::string FileSystem::Combine(std::string_view folder, std::string_view name) {
    if (!name.empty() && name.front() == '/')
        return std::string(name);
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '/')
        joined.push_back('/');
    joined.append(name);
    return joined;
}

std::string FileSystem::TemporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

void FileSystem::SetFlushHook(FlushHook hook) {
    Hook() = std::move(hook);
}

}  // namespace Norix
