// The header reads the application's identity at the moment it is made; a message block is a fixed layout.
#include "diagnostics/LogFileText.h"

#include <cctype>

#include "engine/core/ApplicationInfo.h"

namespace General {

namespace {

// Builds the log file's text and shortens an old file without starting in the middle of a message.
// Message writes a line of time, separator and level name, and StartsWithMessageLine recognises
// that same line, which is how KeepNewest finds a place to cut. The two must change together, and
// a level absent from this array is not recognised as a start.
constexpr Norix::LogLevel kLevels[] = {Norix::LogLevel::Log, Norix::LogLevel::Warning, Norix::LogLevel::Error,
                                       Norix::LogLevel::Assert, Norix::LogLevel::Exception};

// Whether `text` matches `pattern`, where '9' stands for any digit.
bool MatchesDigits(std::string_view text, std::string_view pattern) {
    // Only the beginning of `text` is compared; whatever follows the pattern is ignored.
    if (text.size() < pattern.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // above 127 can be.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}

}  // namespace

std::string LogFileText::Header(std::string_view oldVersion, std::string_view space,
                                std::string_view regionalNow) {
    using Norix::ApplicationInfo;
    std::string header;
    if (!oldVersion.empty()) {
        header += '\n';
        header += oldVersion;
    }
    header += '\n';
    header += ApplicationInfo::ProductName() + ApplicationInfo::CompanyName();
    header += std::string(space) + ApplicationInfo::InstallerName() + std::string(space) +
              ApplicationInfo::Version() + "v\n";
    header += ApplicationInfo::BuildGuid() + std::string(space) + ApplicationInfo::EngineVersion() +
              std::string(space) + std::string(regionalNow) + '\n';
    return header;
}

std::string LogFileText::Message(const Norix::LogEntry& entry, std::string_view space,
                                 std::string_view invariantNow) {
    std::string block;
    // The 24 extra bytes are for the four line breaks, the separator and the level name; a longer
    // block merely reallocates.
    block.reserve(invariantNow.size() + entry.message.size() + entry.stackTrace.size() + 24);
    block += '\n';
    block += invariantNow;
    block += space;
    block += Norix::LogLevelName(entry.level);
    block += '\n';
    block += entry.message;
    block += '\n';
    block += entry.stackTrace;
    block += '\n';
    return block;
}

std::string LogFileText::KeepNewest(std::string_view text, std::size_t limit, std::string_view space) {
    if (text.size() <= limit)
        return std::string(text);
    // The search starts one byte before the limit, because the kept text begins after the line
    // break. With 10 bytes and a limit of 4 it starts at 5, and a break there keeps bytes 6 to 9.
    // The size test above keeps the subtraction from wrapping.
    for (std::size_t at = text.find('\n', text.size() - limit - 1); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        if (StartsWithMessageLine(text.substr(at + 1), space))
            return std::string(text.substr(at + 1));
    }
    return {};
}

bool LogFileText::StartsWithMessageLine(std::string_view text, std::string_view space) {
    constexpr std::string_view kTime = "99/99/9999 99:99:99";
    // The digits are matched first, which proves the text long enough for substr not to throw.
    if (!MatchesDigits(text, kTime) || text.substr(kTime.size(), space.size()) != space)
        return false;
    const std::string_view rest = text.substr(kTime.size() + space.size());
    for (Norix::LogLevel level : kLevels) {
        const std::string_view name = Norix::LogLevelName(level);
        // The line break must follow directly, so a message line that merely begins with a level's
        // name does not count.
        if (rest.starts_with(name) && rest.substr(name.size()).starts_with('\n'))
            return true;
    }
    return false;
}

}  // namespace General
