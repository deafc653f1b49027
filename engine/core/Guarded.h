// Runs a callback of game code; an exception is logged against its object and the frame goes on.
#pragma once

#include <exception>

#include "engine/core/Log.h"

namespace Norix::detail {

template <class F>
void Guarded(const Object* context, F&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Exception(error, context);
    } catch (...) {
        Log::Write(LogLevel::Exception, "Unknown exception", {}, context);
    }
}

}  // namespace Norix::detail
