// A scene is loaded at once into a headless engine with the game's types; its Level lists the objects in the
// order the saved stages follow.
#include "tests/app/LevelDrops.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/registry/MC.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Level.h"
#include "game/world/DestructedByStepsObject.h"

namespace AppTest {

// Works out how many coins' worth of trunks the trees of a level scene have dropped at given saved
// stages. Scene loads the level in a short-lived engine and reduces its trees to running totals,
// which it keeps by scene number, so a later call loads nothing; Dropped adds up one total per
// tree.
const std::vector<std::vector<std::int64_t>>& LevelDrops::Scene(int scene) {
    if (const auto found = scenes.find(scene); found != scenes.end())
        return found->second;
    Tractor::RegisterGameTypes();
    std::vector<std::vector<std::int64_t>> objects;
    {
        Norix::Engine engine(Norix::EngineSettings{.manualClock = true});
        if (!engine.GetSubsystem<Norix::SceneManager>().LoadScene(scene))
            throw std::runtime_error("level scene " + std::to_string(scene) + " does not load");
        const Tractor::Level* level = engine.FindFirstComponent<Tractor::Level>();
        if (!level)
            throw std::runtime_error("level scene " + std::to_string(scene) + " has no Level");
        for (const auto& object : level->levelObjects.destructableTrees) {
            // Entry k is the worth after k stages: stages of 2 trunks at 5 and 3 at 10 give 0, 10,
            // 40. A null object still gets its single 0, so the objects after it keep their index.
            std::vector<std::int64_t> worth{0};
            if (object) {
                for (const Tractor::StageOfDestructionDescription& stage : object->destroyingSteps)
                    worth.push_back(worth.back() + std::int64_t{stage.dropNumber} * stage.cost);
            }
            objects.push_back(std::move(worth));
        }
    }
    General::MC::ResetInstance();
    return scenes[scene] = std::move(objects);
}

std::int64_t LevelDrops::Dropped(int scene, const std::vector<std::int32_t>& stages) {
    const auto& objects = Scene(scene);
    std::int64_t dropped = 0;
    for (std::size_t i = 0; i < stages.size() && i < objects.size(); ++i) {
        // Entry 0 is present in each list, so the upper bound is never negative. With totals 0,
        // 10, 40 a stage of -1 counts as 0 and a stage of 7 as 40.
        const std::size_t finished = std::clamp<std::int64_t>(stages[i], 0, objects[i].size() - 1);
        dropped += objects[i][finished];
    }
    return dropped;
}

}  // namespace AppTest
