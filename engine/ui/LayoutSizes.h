// What an object asks of a layout along one axis, in UI units.
#pragma once

namespace Norix {

struct LayoutSizes {
    float min = 0.0f;        // never smaller
    float preferred = 0.0f;  // given when there is room
    float flexible = 0.0f;   // its share of what is left beyond the preferred sizes
};

}  // namespace Norix
