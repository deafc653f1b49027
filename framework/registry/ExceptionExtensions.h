// The exception report: one warning of three lines, each ended by a line break: the exception's message, its
// stack trace and its source. C++ exceptions carry neither of the last two, so the stack trace line is empty
// and the source line names the exception's dynamic type ("std.runtime_error").
#pragma once

#include <exception>

namespace General {

class ExceptionExtensions {
public:
    static void Debug(const std::exception& exception);
    // For `catch (...)`: reports a std::exception as above, anything else as "Unknown exception".
    static void Debug(std::exception_ptr exception);
};

}  // namespace General
