// Holds the engine's analytics client.
#include "engine/platform/Analytics.h"

#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/NullAnalytics.h"

namespace Norix {

// Keeps `client` non-null, which Client() relies on to dereference it; replacing the client
// destroys the old one and ends references to it.
Analytics::Analytics(Engine& /*engine*/) : client(std::make_unique<JsonLinesAnalytics>()) {}

void Analytics::SetClient(std::unique_ptr<AnalyticsClient> newClient) {
    client = newClient ? std::move(newClient) : std::make_unique<NullAnalytics>();
}

}  // namespace Norix
