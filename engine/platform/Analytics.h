// The engine's analytics service: the client that the game's events go to. One per engine
// (Engine::GetSubsystem<Analytics>()); a JsonLinesAnalytics until the app chooses another.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/AnalyticsClient.h"

namespace Norix {

class Analytics final : public EngineSubsystem {
public:
    explicit Analytics(Engine& engine);

    // The client in use; owned by this service until replaced, valid while the engine lives.
    AnalyticsClient& Client() { return *client; }
    // Replaces the client (null selects a NullAnalytics, which sends nothing).
    void SetClient(std::unique_ptr<AnalyticsClient> newClient);

private:
    std::unique_ptr<AnalyticsClient> client;
};

}  // namespace Norix
