// An analytics client that sends nothing: for runs whose events must not be recorded (demos, soak tests).
#pragma once

#include "engine/platform/AnalyticsClient.h"

namespace Norix {

class NullAnalytics final : public AnalyticsClient {
public:
    void LevelStarted(std::string_view level) override;
    void LevelFinished(bool levelCompleted, int score, std::string_view level,
                       const AnalyticsProperties& properties) override;
};

}  // namespace Norix
