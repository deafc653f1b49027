// A moment of play that a screenshot is taken at (--moment): watched for frame by frame as a player sees it
// come, then given the short while a picture of it needs (the chips in the air, the badge up, the blast
// spreading).
#pragma once

#include <optional>
#include <string_view>

namespace Norix {
class Engine;
}

namespace Tractor {

class MomentWatch {
public:
    enum class Moment { Start, Felling, Full, Selling, Explosion, Complete };

    // The moment named `name`, or none.
    static std::optional<Moment> Parse(std::string_view name);
    // The names, for the help text and refusals.
    static constexpr const char* kNames = "start, felling, full, selling, explosion, complete";

    MomentWatch(Norix::Engine& engine, Moment moment) : engine_(engine), moment_(moment) {}

    // True from the frame the picture of the moment is due on; call once per frame.
    bool Due();

private:
    // Whether the moment is under way in the running level.
    bool Happening() const;
    // Seconds of game time the picture waits after the moment began.
    double Delay() const;

    Norix::Engine& engine_;
    Moment moment_;
    double seenAt_ = -1.0;
};

}  // namespace Tractor
