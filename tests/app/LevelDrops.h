// The coins the trees of the game's level scenes drop, stage by stage, as the scenes themselves say (each is
// loaded once, in an engine of its own): what a level can have earned by the stages a record holds.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace AppTest {

class LevelDrops {
public:
    // The worth of every trunk the objects of level scene `scene` drop to reach `stages` (entry i: the stage
    // of the level's object i; a stage past an object's last counts as all of them).
    std::int64_t Dropped(int scene, const std::vector<std::int32_t>& stages);

private:
    // Per object of the scene, the worth dropped once k stages are finished (index k).
    const std::vector<std::vector<std::int64_t>>& Scene(int scene);

    std::map<int, std::vector<std::vector<std::int64_t>>> scenes;
};

}  // namespace AppTest
