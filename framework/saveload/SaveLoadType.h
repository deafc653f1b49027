// Which backend stores a record: the preference store, a JSON file or an XML file.
#pragma once

#include <cstdint>

namespace General {

enum class SaveLoadType : std::int32_t {
    Keyed = 0,  // the preference store
    Json = 1,   // a JSON file in the persistent data folder
    Xml = 2,    // an XML file in the persistent data folder
};

}  // namespace General
