// How the autoplay drives round and into the stations whose walls (stopping walls under the shop and the
// repair station) leave only some sides open, and round the obstacles standing in the field: when the
// straight way to where it is going crosses a station's walls, it goes by a point in front of one of the open
// sides first, as a player steers round the shop's counter; when it crosses an obstacle, by a point off one
// of its corners. The open sides, the corners and the walls are read from the stopping walls.
#pragma once

#include <limits>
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
    // How far beyond the clearance an obstacle's corner points lie, diagonally.
    static constexpr float kCornerMargin = 1.2f;

    // The stations to drive round (entries that read null are dropped); their walls are read once.
    void SetStations(const std::vector<Norix::Transform*>& stations);
    // The obstacles to drive round, likewise.
    void SetObstacles(const std::vector<Norix::Transform*>& obstacles);
    // The ground the tractor drives on, read from the ground plane's transform (a unit plane scaled to the
    // field): a way point off it is never chosen. Null leaves the field unbounded.
    void SetField(const Norix::Transform* ground);

    // Where to drive now on the way from `from` to `to`: `to` when no walls are in the way, else the entry
    // point in front of a station's open side from which the way on is clear (the shortest such way), and on
    // the way to that a corner of the nearest obstacle in between (one with a clear way on if there is one).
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
        std::vector<Norix::Vec3> entries;  // world points in front of the open sides, or off the corners
        bool obstacle = false;             // no way in: any corner that leads on will do
    };

    // The stations (or obstacles) of `list`, those read before kept as they were.
    static void Keep(std::vector<Station>& kept, const std::vector<Norix::Transform*>& list, bool obstacles);
    static Station Read(Norix::Transform& station);
    static Station ReadObstacle(Norix::Transform& obstacle);
    static std::vector<Box> ReadWalls(Norix::Transform& station);
    bool OnField(const Norix::Vec3& point) const;
    // Where to drive on the way from `from` to `to` round the walls of `list`.
    Norix::Vec3 Round(const std::vector<Station>& list, const Norix::Vec3& from, const Norix::Vec3& to) const;
    // The entry of `station` to go by from `from` to `to`, or null.
    const Norix::Vec3* BestEntry(const Station& station, const Norix::Vec3& from,
                                 const Norix::Vec3& to) const;
    // Whether the way from `from` to `to` (world points) crosses the station's walls.
    static bool Crosses(const Station& station, const Norix::Vec3& from, const Norix::Vec3& to);
    static bool Inside(const Station& station, const Norix::Vec3& point);

    std::vector<Station> stations;
    std::vector<Station> obstacles;
    Norix::Vec2 fieldMin{std::numeric_limits<float>::lowest()};
    Norix::Vec2 fieldMax{std::numeric_limits<float>::max()};
};

}  // namespace Tractor
