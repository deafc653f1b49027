// The fixed texts of the engine-object null checks.
#include "framework/registry/NorixObjectExtension.h"

#include "engine/core/Log.h"

namespace General {

// Turns the state found by StateOf into a verdict: Alive gives false silently, while Destroyed and
// Absent each log their own warning and give true. The return after the switch covers a value
// outside the three enumerators.
bool NorixObjectExtension::WarnUnlessAlive(State state, const std::string& typeName) {
    switch (state) {
        case State::Alive:
            return false;
        case State::Destroyed:
            Norix::Log::Warning("Object of type " + typeName + " has been destroyed. Here is null.");
            return true;
        case State::Absent:
            Norix::Log::Warning("Object of type " + typeName + " is real null.");
            return true;
    }
    return true;
}

}  // namespace General
