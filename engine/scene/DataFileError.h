// A fault in a data file (scene, template, asset, scene list), naming the file, the object and the field.
#pragma once

#include <stdexcept>
#include <string>

namespace Norix {

class DataFileError : public std::runtime_error {
public:
    // what() reads: Data file "scenes/Level01.json", object "tractor", field "Tractor.Body.capacity":
    // <problem> (object and field are left out when empty).
    DataFileError(std::string file, std::string object, std::string field, std::string problem);

    const std::string& File() const { return file_; }
    const std::string& ObjectName() const { return object_; }
    const std::string& FieldName() const { return field_; }
    const std::string& Problem() const { return problem_; }

private:
    static std::string Format(const std::string& file, const std::string& object, const std::string& field,
                              const std::string& problem);

    std::string file_;
    std::string object_;
    std::string field_;
    std::string problem_;
};

}  // namespace Norix
