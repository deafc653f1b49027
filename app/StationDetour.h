// How the autoplay drives round and into the stations whose walls (stopping walls under the shop and the
// repair station) leave only some sides open: when the straight way to where it is going crosses a station's
// walls, it goes by a point in front of one of the open sides first, as a player steers round the shop's
// counter. The open sides and the walls are read from the stations' stopping walls.
#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Tractor {

class StationDetour {
public:
    // World units from a station's centre to the point in front of an open side.
    static constexpr float kEntryDistance = 6.0f;
    // How far the tractor's centre keeps from a wall: the crusher's half width and a margin.
    static constexpr float kClearance = 1.8f;

    // The stations to drive round (entries that read null are dropped); their walls are read once.
    void SetStations(const std::vector<Norix::Transform*>& stations);

    // Where to drive now on the way from `from` to `to`: `to` when no station's walls are in the way, else
    // the entry point in front of an open side from which the way on is clear (the shortest such way).
    Norix::Vec3 Waypoint(const Norix::Vec3& from, const Norix::Vec3& to) const;

private:
    // A wall's box in its station's ground plane (x, z), grown by the clearance.
    struct Box {
        Norix::Vec2 min;
        Norix::Vec2 max;
    };
    struct Station {
        Norix::Ref<Norix::Transform> transform;
        std::vector<Box> walls;
        std::vector<Norix::Vec3> entries;  // world points in front of the open sides
    };

    static Station Read(Norix::Transform& station);
    // Whether the way from `from` to `to` (world points) crosses the station's walls.
    static bool Crosses(const Station& station, const Norix::Vec3& from, const Norix::Vec3& to);
    static bool Inside(const Station& station, const Norix::Vec3& point);

    std::vector<Station> stations;
};

}  // namespace Tractor
