// The browser's key positions (KeyboardEvent.code: "ArrowUp", "KeyW", "Escape") as the engine's keys, so WASD
// drives from the same place on every keyboard layout. F11 stays with the browser, whose own full screen it is.
#pragma once

#include <string_view>

#include "engine/ui/Key.h"

namespace Norix {

class WebKeys {
public:
    // The engine key at `code`, or Key::Unknown.
    static Key FromCode(std::string_view code);
};

}  // namespace Norix
