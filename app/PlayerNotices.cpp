// The texts speak to the player; the causes (file names, the data's own errors) are in the log.
#include "app/PlayerNotices.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/platform/ScreenNotice.h"
#include "game/flow/LevelsController.h"

namespace Tractor {

PlayerNotices::PlayerNotices(Norix::Engine& engine, LevelsController* levels) {
    connections.push_back(Norix::FileWriter::Shared().WriteFailedCallback.Connect(
        [&engine](const Norix::FileWriter::Failure& failure) {
            Norix::ScreenNotice::Of(engine).Show("Your progress cannot be saved: " + failure.message +
                                                 ". Playing on keeps it only until the game is closed.");
        }));
    if (!levels)
        return;
    connections.push_back(levels->LevelLoadFailedCallback.Connect([&engine](int level, const std::string&) {
        Norix::ScreenNotice::Of(engine).Show("Level " + std::to_string(level) +
                                             " could not be loaded; another level is played in its place.");
    }));
}

}  // namespace Tractor
