// What the permission checker says about one asking type reaching one service type.
#pragma once

#include <cstdint>

namespace General::Mediator::Runtime {

enum class PermissionStates : std::int32_t {
    HaveAccess = 0,
    HaveNoAccess = 1,
    PermissionNotFound = 2,
};

}  // namespace General::Mediator::Runtime
