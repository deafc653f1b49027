// The default analytics client: appends one JSON object per event, one per line, to a file in the persistent
// data folder, from where an uploader (or a person) can pick the events up. Nothing goes over the network; in the
// browser the file lives in the page's IndexedDB with the saves.
//
//     {"event":"levelStarted","time":"2024-05-01T10:00:00.125Z","level":"3"}
//     {"event":"levelFinished","time":"2024-05-01T10:03:12.500Z","levelCompleted":true,"score":0,"level":"3",
//      "properties":{}}
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/AnalyticsClient.h"

namespace Norix {

class JsonLinesAnalytics final : public AnalyticsClient {
public:
    static constexpr const char* kDefaultFileName = "Analytics.jsonl";
    // A file this large is renamed "<name>.1" (replacing the older one) before the next event, so the events
    // kept on the device stay under about twice this.
    static constexpr std::uint64_t kRotateBytes = 1024 * 1024;

    // `fileName` is taken within the persistent data folder (worked out at every event); an absolute path is
    // used as it is.
    explicit JsonLinesAnalytics(std::string fileName = kDefaultFileName);

    void LevelStarted(std::string_view level) override;
    void LevelFinished(bool levelCompleted, int score, std::string_view level,
                       const AnalyticsProperties& properties) override;

    // The file's full path as it is now.
    std::string FilePath() const;

private:
    // Hands `line` to the process's file writer: appended off the frame loop, flushed to the disk, the file
    // rotated at kRotateBytes. A line that cannot be written is kept for the next event, with a warning.
    void Append(const std::string& line);

    std::string fileName;
};

}  // namespace Norix
