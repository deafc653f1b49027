// std::locale("") throws when the environment names a locale the system does not have; that is no reason to
// lose the log, so the C locale stands in.
#include "diagnostics/LocalDateTime.h"

#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace General {

namespace {

std::tm Local(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

std::locale RegionalLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

std::string LocalDateTime::Invariant(std::time_t time) {
    const std::tm local = Local(time);
    char text[64];  // room for any int the fields could hold
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string LocalDateTime::Regional(std::time_t time) {
    const std::tm local = Local(time);
    std::ostringstream text;
    text.imbue(RegionalLocale());
    text << std::put_time(&local, "%x %X");
    return text.str();
}

}  // namespace General
