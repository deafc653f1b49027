// What a game stopped at any moment left in its data folder, checked against what it left at its earlier
// stops: every progress file decodes and needs no correcting, nothing was put aside as damaged, the level
// never goes back, no level whose completion was reported is played again, and no trunk is paid for twice
// (the coins and the trunks held can grow only by what the trees felled since dropped).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/LevelDrops.h"

namespace AppTest {

class SaveChain {
public:
    explicit SaveChain(std::filesystem::path dataDir) : dataDir(std::move(dataDir)) {}

    // Reads the folder after a stop and checks it against the stops before (test failures name `stop`).
    void Check(const std::string& stop);
    // The level the last stop left saved (0 before any record).
    int Level() const { return last ? last->level : 0; }
    int Stops() const { return stops; }
    // How many stops were compared with an earlier stop of the same level, trunk for trunk.
    int SameLevelComparisons() const { return sameLevelComparisons; }

private:
    struct Saved {
        int level = 0;
        std::int64_t held = 0;     // coins with the worth of the trunks in the body and on the ground
        std::int64_t dropped = 0;  // what the level's trees have dropped by the saved stages
    };

    void CheckFilesDecode(const std::string& stop) const;
    std::optional<Saved> ReadRecord(const std::string& stop);
    // The highest level the analytics report completed, 0 when none.
    int HighestFinished() const;

    std::filesystem::path dataDir;
    LevelDrops drops;
    std::optional<Saved> last;
    int stops = 0;
    int sameLevelComparisons = 0;
};

}  // namespace AppTest
