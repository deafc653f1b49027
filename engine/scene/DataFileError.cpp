// The one message format for data file faults, so logs read the same whatever stage found the fault.
#include "engine/scene/DataFileError.h"

namespace Norix {

DataFileError::DataFileError(std::string file, std::string object, std::string field, std::string problem)
    : std::runtime_error(Format(file, object, field, problem)),
      file_(std::move(file)),
      object_(std::move(object)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

std::string DataFileError::Format(const std::string& file, const std::string& object,
                                  const std::string& field, const std::string& problem) {
    std::string text = "Data file \"" + file + "\"";
    if (!object.empty())
        text += ", object \"" + object + "\"";
    if (!field.empty())
        text += ", field \"" + field + "\"";
    return text + ": " + problem;
}

}  // namespace Norix
