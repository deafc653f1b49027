// Every event is dropped on purpose.
#include "engine/platform/NullAnalytics.h"

namespace Norix {

void NullAnalytics::LevelStarted(std::string_view /*level*/) {}

void NullAnalytics::LevelFinished(bool /*levelCompleted*/, int /*score*/, std::string_view /*level*/,
                                  const AnalyticsProperties& /*properties*/) {}

}  // namespace Norix
