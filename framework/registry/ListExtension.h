// Index helpers for lists (std::vector and other sequences with erase).
#pragma once

#include <iterator>

namespace General {

class ListExtension {
public:
    // The list's count minus 1, but at least 0.
    template <class L>
    static int LastIndex(const L& list) {
        const auto count = static_cast<int>(std::size(list));
        return count > 0 ? count - 1 : 0;
    }

    // Removes the element at LastIndex; an empty list is left as it is.
    template <class L>
    static void RemoveLastItem(L& list) {
        if (std::size(list) == 0)
            return;
        list.erase(std::next(list.begin(), LastIndex(list)));
    }
};

}  // namespace General
