// The analytics service's client as the game sees it: one call when a level starts, one when it ends.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Norix {

// Extra properties of an event, name and text, in the order given.
using AnalyticsProperties = std::vector<std::pair<std::string, std::string>>;

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // A level has started; `level` names it (the game sends its number as decimal text). Main thread only;
    // a client never throws and never blocks the frame.
    virtual void LevelStarted(std::string_view level) = 0;
    // A level has ended: whether it was completed, the score reached, the level's name and extra properties.
    virtual void LevelFinished(bool levelCompleted, int score, std::string_view level,
                               const AnalyticsProperties& properties) = 0;
};

}  // namespace Norix
