// Index helpers for arrays (std::vector, std::array, C arrays, spans).
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace General {

class ArrayExtension {
public:
    // The last valid index: the length minus 1, but at least 0 (0 for an empty array).
    template <class A>
    static int LastIndex(const A& array) {
        const auto length = static_cast<int>(std::size(array));
        return length > 0 ? length - 1 : 0;
    }

    // True when `index` is below the array's length; callers pass indices of 0 or more.
    template <class A>
    static bool ContainsIndex(const A& array, int index) {
        return index < static_cast<int>(std::size(array));
    }

    // True when the array has no elements.
    template <class A>
    requires(!std::is_pointer_v<A>) static bool IsNullOrEmpty(const A& array) {
        return std::size(array) == 0;
    }
    // True when the array is absent or has no elements.
    template <class A>
    static bool IsNullOrEmpty(const A* array) {
        return array == nullptr || IsNullOrEmpty(*array);
    }
};

}  // namespace General
