// The two ways a type takes part in the registry, decided from the marker interfaces it implements.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "framework/registry/IComponents.h"
#include "framework/registry/ISingleComponent.h"

namespace General {

enum class IMediatorInterfaces : std::int32_t {
    IComponents = 0,
    ISingleComponent = 1,
};

// The kind of T: IComponents is checked before ISingleComponent; none when T implements neither.
template <class T>
constexpr std::optional<IMediatorInterfaces> MediatorInterfaceOf() {
    if constexpr (std::is_base_of_v<IComponents, T>) {
        return IMediatorInterfaces::IComponents;
    } else if constexpr (std::is_base_of_v<ISingleComponent, T>) {
        return IMediatorInterfaces::ISingleComponent;
    } else {
        return std::nullopt;
    }
}

}  // namespace General
