// --new-game: the progress files in the data folder are moved aside, renamed with the time, never deleted, so
// the game starts from level 1 and the old progress can still be put back by hand.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace Tractor {

class StartOver {
public:
    // The files that hold a player's progress: the progress record and the tutorial's record.
    static std::vector<std::string> ProgressFiles();
    // The name a progress file is moved to at `now` ("norixconfig.slsy.20260501-101500.old").
    static std::string AsideName(const std::string& fileName, std::time_t now);
    // Moves every progress file of `folder` aside; the new paths of those moved go to `moved`. False, with
    // `error` set, when one cannot be moved (those moved before it stay moved).
    static bool MoveAside(const std::string& folder, std::time_t now, std::vector<std::string>& moved,
                          std::string& error);
};

}  // namespace Tractor
