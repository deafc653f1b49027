// A path covers the paths below it: "a" covers "a.b" and "a[3]", not "ab".
#include "engine/core/FieldFaults.h"

namespace Norix {

namespace {

bool Covers(const std::string& outer, const std::string& inner) {
    // The size test runs first, so inner[outer.size()] is a real character; equal paths fail it
    // and are left to Add's own comparison.
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
           (inner[outer.size()] == '.' || inner[outer.size()] == '[');
}

}  // namespace

void FieldFaults::Add(const std::string& path, const std::string& problem, const std::string& replacement) {
    for (Fault& fault : entries_) {
        if (fault.path == path) {
            fault.replacement = replacement;
            return;
        }
        // Checked one way only: "a" drops a later "a.b", but "a.b" followed by "a" leaves both
        // entries.
        if (Covers(fault.path, path))
            return;
    }
    entries_.push_back(Fault{path, problem, replacement});
}

std::string FieldFaults::Describe(const std::string& source, const Fault& fault) {
    // Source "save" with path "a[3]", problem "missing" and replacement "1" gives "save, field
    // a[3]: missing; 1 is used instead."
    return source + ", field " + fault.path + ": " + fault.problem + "; " + fault.replacement +
           " is used instead.";
}

}  // namespace Norix
