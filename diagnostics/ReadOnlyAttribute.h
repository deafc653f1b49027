// Marks a serialised field that the level data shows but may not set: the field is written with the others
// and never read, so a data file that sets it is refused as naming an unknown field. Nothing changes while
// the game runs.
#pragma once

#include <string_view>

#include "engine/core/FieldVisitor.h"

struct ReadOnlyAttribute {
    // Visits `value` as Norix::Field does, except when the visitor reads.
    template <class T>
    static void Field(Norix::FieldVisitor& visitor, std::string_view name, T& value) {
        if (!visitor.IsReading())
            Norix::Field(visitor, name, value);
    }
};
