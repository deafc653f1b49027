// The game as a player runs it, in a desktop window or a browser tab: every data type registered, the engine
// on the real clock and, once a front end has opened on it, the command line's start scene with the seed of
// the run, the levels counted when the line asks to stop after some, and the autoplay bot at the joystick
// when asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/LevelWatch.h"
#include "app/MomentWatch.h"
#include "app/PlayerNotices.h"
#include "app/StartScene.h"
#include "engine/core/Engine.h"

namespace Tractor {

class WindowedGame {
public:
    // `steadyClock`: the engine's clock counts only the frames' own time, not the wall's (a screenshot run,
    // whose frames each count one frame of the target rate however fast they are drawn), so everything in the
    // game, the waits of real time too, keeps the pace it has in play.
    explicit WindowedGame(bool steadyClock = false);

    Norix::Engine& GetEngine() { return engine_; }
    // Why `line` cannot run in a window (an option of the run without one, a scene it names that does not
    // exist); empty when it can.
    std::string Refusal(const CommandLine& line);
    // Seeds the engine, shows the line's scene, watches its levels, tells the player on screen what goes wrong
    // outside the game's rules (PlayerNotices) and puts the bot in, as `line` (which Refusal has let through)
    // asks. False when the scene cannot be shown (logged) or, with `refusal` set,
    // when the line counts levels and the scene plays none.
    bool Start(const CommandLine& line, std::uint64_t seed, std::string& refusal);
    // The levels the line asked the run to stop after have been completed.
    bool Finished() const;
    // The line asked for a moment of play (--moment); polled once per frame, true from the frame its
    // picture is due.
    bool AsksForMoment() const { return moment_.has_value(); }
    bool MomentDue() { return moment_ && moment_->Due(); }

private:
    Norix::Engine engine_;
    LevelWatch watch_;
    std::unique_ptr<StartScene> scene_;
    std::optional<MomentWatch> moment_;
    std::optional<PlayerNotices> notices_;
    int levels_ = 0;  // to stop after (0: no limit)
};

}  // namespace Tractor
