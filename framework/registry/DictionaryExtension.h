// Map helpers (std::map, std::unordered_map).
#pragma once

#include <utility>

namespace General {

class DictionaryExtension {
public:
    // Sets the value under the key, adding the key when it is missing.
    template <class M, class K, class V>
    static void AddOrReplace(M& map, K&& key, V&& value) {
        map.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    }
};

}  // namespace General
