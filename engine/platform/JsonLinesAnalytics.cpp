// Events become compact JSON lines, appended by the engine's file writer.
#include "engine/platform/JsonLinesAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/FileWriter.h"
#include "engine/core/PersistentData.h"

namespace Norix {

namespace {

using JsonLine = nlohmann::ordered_json;

// The wall-clock time in UTC, ISO 8601 with milliseconds ("2024-05-01T10:00:00.125Z").
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    // The remainder is the part below a second, taken from the same `now` as the date so that both
    // describe one instant: 1714557600125 ms leaves 125.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    // The reentrant form fills the local `utc` instead of a buffer shared by the whole process.
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[40];
    // Three padded digits keep the fraction correct and the width fixed: 7 ms becomes ".007", not
    // ".7".
    std::snprintf(withMillis, sizeof(withMillis), "%.*s.%03dZ", static_cast<int>(length), text,
                  static_cast<int>(millis));
    return withMillis;
}

// The ordered JSON type keeps the order of insertion, so each line starts with the event and its
// time, and the callers' fields follow as they are added.
JsonLine EventLine(const char* name) {
    JsonLine line;
    line["event"] = name;
    line["time"] = UtcNow();
    return line;
}

// Texts that are not valid UTF-8 are written with replacement characters rather than refused.
std::string Dump(const JsonLine& line) {
    // An indent of -1 keeps the object on one line, and line breaks inside texts are escaped, so
    // one event can never spread over two lines. The `false` leaves non-ASCII characters as UTF-8.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string fileName) : fileName(std::move(fileName)) {}

void JsonLinesAnalytics::LevelStarted(std::string_view level) {
    JsonLine line = EventLine("levelStarted");
    line["level"] = std::string(level);
    Append(Dump(line));
}

void JsonLinesAnalytics::LevelFinished(bool levelCompleted, int score, std::string_view level,
                                       const AnalyticsProperties& properties) {
    JsonLine line = EventLine("levelFinished");
    line["levelCompleted"] = levelCompleted;
    line["score"] = score;
    line["level"] = std::string(level);
    // Starting from an explicit object makes an event without properties write {} where a default
    // value would write null. Nesting them also keeps a property named "score" from overwriting
    // the event's own field.
    JsonLine extra = JsonLine::object();
    for (const auto& [name, value] : properties)
        extra[name] = value;
    line["properties"] = std::move(extra);
    Append(Dump(line));
}

std::string JsonLinesAnalytics::FilePath() const {
    return PersistentData::FilePath(fileName);
}

// The line break is added here, so callers pass the bare object. The path is worked out again for
// each event through FilePath().
void JsonLinesAnalytics::Append(const std::string& line) {
    FileWriter::Shared().AppendLines(FilePath(), line + '\n', kRotateBytes,
                                     "; the events are kept for the next one.");
}

}  // namespace Norix
