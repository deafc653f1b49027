// The pieces of the log file's text: the header that identifies the build, one block per message, and the
// newest part of a previous run's file that is kept at its head.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace General {

class LogFileText {
public:
    // At most this much of the previous run's file is kept (bytes).
    static constexpr std::size_t kOldVersionLimit = 1024 * 1024;

    // A line break and `oldVersion` (when not empty); a line break, product and company with nothing
    // between, the installer and the version followed by "v"; the build identifier, the engine's version and
    // `regionalNow`; each line ending in a line break, fields apart by `space`.
    static std::string Header(std::string_view oldVersion, std::string_view space,
                              std::string_view regionalNow);
    // A line break; `invariantNow`, `space` and the level's name; the message; the stack trace; each ending
    // in a line break.
    static std::string Message(const Norix::LogEntry& entry, std::string_view space,
                               std::string_view invariantNow);
    // `text` when it fits in `limit` bytes, else its newest part within the limit that starts at a message's
    // time-and-level line (empty when no message starts there).
    static std::string KeepNewest(std::string_view text, std::size_t limit, std::string_view space);

private:
    // Whether `text` begins with "MM/dd/yyyy HH:mm:ss", `space`, a level's name and a line break.
    static bool StartsWithMessageLine(std::string_view text, std::string_view space);
};

}  // namespace General
