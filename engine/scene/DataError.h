// The error raised for malformed outside input (data files, saved records): it names where the fault lies.
#pragma once

#include <stdexcept>
#include <string>

namespace Norix {

class DataError : public std::runtime_error {
public:
    // `path` is the dotted field path ("upgradesModel.levels[2].x"); what() reads "<path>: <problem>".
    DataError(std::string path, const std::string& problem)
        : std::runtime_error(path.empty() ? problem : path + ": " + problem),
          path_(std::move(path)),
          problem_(problem) {}

    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

}  // namespace Norix
