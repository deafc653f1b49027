// One frame's intention of a bot goal: where to drive (or to hold still), what it is about, and how far it has
// got, so the bot can tell a goal that makes headway from one that has stalled.
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace Tractor {

struct BotPlan {
    Norix::Vec3 target{0.0f};  // world point to drive to; ignored when holding
    bool hold = false;         // stand still (let the stick go)
    // What the plan is about (a tree, a trunk, a station); with `step` it tells the bot whether the goal is
    // getting on. Compared by identity only.
    const void* subject = nullptr;
    // A count the goal raises or lowers as it gets on (a tree's stage, the trunks in the body, metres still to
    // go). A change restarts the deadline.
    std::int64_t step = 0;
    // Game seconds the plan may go on with the same subject and step before the goal gives it up.
    double patience = 10.0;
    // Drives are watched for jams; standing in front of a tree or at a station is meant.
    bool drive = false;

    static BotPlan DriveTo(const Norix::Vec3& target, const void* subject, std::int64_t step,
                           double patience) {
        return BotPlan{target, false, subject, step, patience, true};
    }
    static BotPlan Hold(const void* subject, std::int64_t step, double patience) {
        return BotPlan{Norix::Vec3(0.0f), true, subject, step, patience, false};
    }
};

}  // namespace Tractor
