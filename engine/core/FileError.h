// The error raised when a file cannot be read, written, replaced or removed: it names the file and the cause.
#pragma once

#include <stdexcept>
#include <string>

namespace Norix {

class FileError : public std::runtime_error {
public:
    // what() reads "<what was tried> <path>: <cause>".
    FileError(const std::string& action, std::string path, const std::string& cause)
        : std::runtime_error(action + " " + path + ": " + cause), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace Norix
