// A short table: the engine knows only the keys the game reads.
#include "engine/platform/web/WebKeys.h"

#include <array>
#include <utility>

namespace Norix {

Key WebKeys::FromCode(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, Key>, 9> kCodes{{
        {"ArrowUp", Key::UpArrow},
        {"ArrowDown", Key::DownArrow},
        {"ArrowLeft", Key::LeftArrow},
        {"ArrowRight", Key::RightArrow},
        {"KeyW", Key::W},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"Escape", Key::Escape},
    }};
    for (const auto& [name, key] : kCodes) {
        if (name == code)
            return key;
    }
    return Key::Unknown;
}

}  // namespace Norix
