// The default analytics client: appends one JSON object per event, one per line, to a file in the persistent
// data folder, from where an uploader (or a person) can pick the events up. Nothing goes over the network; in the
// browser the file lives in the page's IndexedDB with the saves.
//
//     {"event":"levelStarted","time":"2024-05-01T10:00:00.125Z","level":"3"}
//     {"event":"levelFinished","time":"2024-05-01T10:03:12.500Z","levelCompleted":true,"score":0,"level":"3",
//      "properties":{}}
#pragma once

#include <string>

#include "engine/platform/AnalyticsClient.h"

namespace Norix {

class JsonLinesAnalytics final : public AnalyticsClient {
public:
    static constexpr const char* kDefaultFileName = "Analytics.jsonl";

    // `fileName` is taken within the persistent data folder (worked out at every event); an absolute path is
    // used as it is.
    explicit JsonLinesAnalytics(std::string fileName = kDefaultFileName);

    void LevelStarted(std::string_view level) override;
    void LevelFinished(bool levelCompleted, int score, std::string_view level,
                       const AnalyticsProperties& properties) override;

    // The file's full path as it is now.
    std::string FilePath() const;
    // Lines that could not be written yet; they go out with the next event that can be written.
    const std::string& PendingLines() const { return pendingLines; }

private:
    // Adds `line` to the file. The whole file is replaced atomically, so it always ends with whole lines; a
    // failure keeps the line pending and logs a warning.
    void Append(const std::string& line);

    std::string fileName;
    std::string pendingLines;
};

}  // namespace Norix
