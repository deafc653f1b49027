// Builds the three-line report and logs it as one warning.
#include "framework/registry/ExceptionExtensions.h"

#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace General {

namespace {
// Turns an exception into a single log warning. Both Debug overloads end in Report, and the
// pointer overload first recovers the exception object so it can use the other one.
void Report(const std::string& message, const std::string& source) {
    Norix::Log::Warning(message + "\n" + "\n" + source + "\n");
}
}  // namespace

void ExceptionExtensions::Debug(const std::exception& exception) {
    Report(exception.what(), Norix::DottedTypeName(typeid(exception)));
}

void ExceptionExtensions::Debug(std::exception_ptr exception) {
    // Rethrowing a null exception_ptr is undefined behaviour, so null returns here without
    // logging.
    if (!exception)
        return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        Debug(error);
    } catch (...) {
        Report("Unknown exception", "");
    }
}

}  // namespace General
