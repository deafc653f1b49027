// The kind of vehicle body: with wheels or with a track.
#pragma once

#include <cstdint>

namespace Tractor {

enum class VehicleType : std::int32_t {
    Wheels = 0,
    Track = 1,
};

}  // namespace Tractor
