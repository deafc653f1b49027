// The local date and time as the log file writes them: in the invariant form of its message lines, and in the
// device's regional form of its header.
#pragma once

#include <ctime>
#include <string>

namespace General {

class LocalDateTime {
public:
    // "MM/dd/yyyy HH:mm:ss" on a 24-hour clock ("12/17/2026 17:57:25").
    static std::string Invariant(std::time_t time);
    // The date and time as the regional settings of the environment write them (LC_ALL, LC_TIME, LANG); in
    // the C locale's form ("12/17/26 17:57:25") when those name a locale that is not installed.
    static std::string Regional(std::time_t time);
};

}  // namespace General
