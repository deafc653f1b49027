// One preference entry of a record stored field by field: its key and its value as text.
#pragma once

#include <string>

namespace General::SaveLoad {

struct KeyedData {
    // The preference key. "Kay" (not "Key") is the name the game's code is written against; keep it.
    std::string Kay;
    std::string Value;
};

}  // namespace General::SaveLoad
