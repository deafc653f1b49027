// One preference entry of a record stored field by field: its key and its value as text.
#pragma once

#include <string>

namespace General::SaveLoad {

struct KeyedData {
    std::string Kay;  // the preference key
    std::string Value;
};

}  // namespace General::SaveLoad
