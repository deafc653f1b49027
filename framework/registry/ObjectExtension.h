// Null checks of plain references (raw and smart pointers, std::function) with fixed log lines.
#pragma once

#include <cstddef>
#include <string>

namespace General {

class ObjectExtension {
public:
    // True when the reference is absent.
    template <class P>
    static bool IsNull(const P& obj) {
        return obj == nullptr;
    }
    // As IsNull; when absent, also logs `message` at info level.
    template <class P>
    static bool IsNull(const P& obj, const std::string& message) {
        if (!IsNull(obj))
            return false;
        LogMessage(message);
        return true;
    }
    // True when the reference is present.
    template <class P>
    static bool NotNull(const P& obj) {
        return !IsNull(obj);
    }
    // True when absent, after the warning "Object is null."; false otherwise.
    template <class P>
    static bool LogIfNull(const P& obj) {
        if (!IsNull(obj))
            return false;
        WarnNull();
        return true;
    }
    // True when present; when absent, the warning "Object is null." and false.
    template <class P>
    static bool LogNotNull(const P& obj) {
        return !LogIfNull(obj);
    }

private:
    static void LogMessage(const std::string& message);
    static void WarnNull();
};

}  // namespace General
