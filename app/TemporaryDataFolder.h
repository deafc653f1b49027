// The data folder of a run that is no person's (the autoplay, a run without a window): new and empty, under
// the system's temporary folder, so the run never touches a player's progress.
#pragma once

#include <string>

namespace Tractor {

class TemporaryDataFolder {
public:
    // The new folder's path; empty when none can be made.
    static std::string Make();
};

}  // namespace Tractor
