// Boolean helper.
#pragma once

namespace General {

class BooleanExtension {
public:
    // The negation.
    static constexpr bool ReverseValue(bool value) { return !value; }
};

}  // namespace General
