// What was wrong with the fields of a record read from outside input (a save file), and what each holds
// instead: one entry per field, in the order found, so every bad field is reported once.
#pragma once

#include <string>
#include <vector>

namespace Norix {

class FieldFaults {
public:
    struct Fault {
        std::string path;  // the field ("upgradesModel.levels.vehiclesLevel", "droppedResources[2].cost")
        std::string
            problem;  // what was wrong ("missing", "not a number", "expected an integer, found a string")
        std::string replacement;  // what the field holds now ("1", "its default")
    };

    static constexpr const char* kDefault = "its default";

    // Records that the field at `path` had `problem` and now holds `replacement`. A field recorded before
    // keeps its first problem and takes the new replacement; a field inside one recorded before
    // ("upgradesModel.levels" inside "upgradesModel") is covered by it and not recorded.
    void Add(const std::string& path, const std::string& problem, const std::string& replacement = kDefault);

    const std::vector<Fault>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    // "<source>, field <path>: <problem>; <replacement> is used instead." — one warning's text.
    static std::string Describe(const std::string& source, const Fault& fault);

private:
    std::vector<Fault> entries_;
};

}  // namespace Norix
